// The recursive partition-exchange sort of quicksort, around the middle value.
// Its check (quicksort/invariant.h): after each round of the scans, what
// lies left of i is no greater than the pivot, what lies right of j no less.
#include "quicksort/quick_sort.h"

#include <utility>

#include "console/console.h"
#include "console/invariant.h"
#include "quicksort/invariant.h"

namespace quicksort {
namespace {

// The activations open: the depth of the recursion, 1 in the first call.
int depth = 0;

// Claims room for one activation, and gives it back also when a stop unwinds.
class ActivationRecord {
 public:
  ActivationRecord() {
    if (depth >= console::limits().activations) console::run_time_error(202);
    ++depth;
  }
  ~ActivationRecord() { --depth; }
  ActivationRecord(const ActivationRecord&) = delete;
  ActivationRecord& operator=(const ActivationRecord&) = delete;
};

}  // namespace

void quick_sort(ElementArray& elements, std::int16_t left, std::int16_t right, Counters& counters) {
  const ActivationRecord record;
  counters = Counters{};
  if (left > right) return;

  std::int16_t i = left;
  std::int16_t j = right;
  // A copy: the exchanges below may move the element it came from.
  const std::int16_t pivot = elements[(left + right) / 2];
  // The scans are strict, so values equal to the pivot stop both of them and
  // no scan leaves left..right.
  using std::swap;
  do {
    while (elements[i] < pivot) ++i;
    while (pivot < elements[j]) --j;
    if (i <= j) {
      swap(elements[i], elements[j]);
      ++i;
      --j;
    }
    // Invariant: elements[left..i-1] <= pivot <= elements[j+1..right].
    INVARIANT(partitioned(elements, left, i, j, right, pivot), left, right, i, j, pivot, depth);
  } while (i <= j);
  if (left < j) quick_sort(elements, left, j, counters);
  if (i < right) quick_sort(elements, i, right, counters);

  // Each sum is a 16-bit value, widened with its sign.
  counters.c += static_cast<std::int16_t>(i + j);
  counters.m += static_cast<std::int16_t>(left + right);
}

}  // namespace quicksort
