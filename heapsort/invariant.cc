// The checks of the invariant, as invariant.h states them.
#include "heapsort/invariant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace heapsort {

// Each look at every element, with no early way out, so that the compiler
// makes them a few vector instructions: a pass checks the whole array.
bool sorted_tail(const ElementArray& elements, int k, int n) {
  const auto tail = elements.range(k + 1, n);
  bool in_order = true;
  for (std::size_t i = 1; i < tail.size(); ++i) in_order &= tail[i] <= tail[i - 1];
  std::int16_t least = INT16_MAX;
  for (const std::int16_t value : elements.range(1, k)) least = std::min(least, value);
  return in_order && (tail.empty() || least >= tail[0]);
}

bool min_heap(const ElementArray& elements, int last) {
  const auto heap = elements.range(1, last);
  bool ordered = true;
  for (std::size_t child = 2; child <= heap.size(); ++child) {
    ordered &= heap[child - 1] >= heap[child / 2 - 1];
  }
  return ordered;
}

bool heap_order_on_path(const ElementArray& elements, int s, int i, int last) {
  const auto heap = elements.range(1, last);
  const auto at = [&heap](int p) { return heap[static_cast<std::size_t>(p - 1)]; };
  for (int p = i; p >= s; p /= 2) {
    if (2 * p <= last && at(2 * p) < at(p)) return false;
    if (2 * p + 1 <= last && at(2 * p + 1) < at(p)) return false;
    if (p == s) return true;
  }
  return false;  // i is not below s
}

}  // namespace heapsort
