#include "heapsort/heap_sort.h"

#include <algorithm>
#include <utility>

#include "console/console.h"
#include "heapsort/heapsort.h"

namespace heapsort {

namespace {

// The element array as int-indexed cells: at(i) is elements[i], with no
// 16-bit index conversions in the loops below.
class Heap {
 public:
  explicit Heap(ElementArray& elements) : first_(&elements[1]) {}
  std::int16_t& at(int i) const { return first_[i - 1]; }

 private:
  std::int16_t* first_;
};

// Sifts the value of parent s down into the heap below it within
// elements[1..last]; counts one step per place it looks at.
void sift_down(const Heap& heap, int s, int last, std::int32_t& steps) {
  const std::int16_t x = heap.at(s);
  int hole = s;
  int j = 2 * s;  // the left child; s <= last div 2, so it is in the heap
  do {
    ++steps;
    // The smaller child, the left one on a tie. Which child that is, is as
    // good as random, so it is taken as a sum rather than by a branch, whose
    // mispredictions would cost more than the rest of the step.
    j += static_cast<int>(j < last && heap.at(j + 1) < heap.at(j));
    if (x <= heap.at(j)) break;
    heap.at(hole) = heap.at(j);
    hole = j;
    j = 2 * hole;
  } while (j <= last);
  heap.at(hole) = x;
}

// Makes elements[1..last] a min-heap from scratch: the heap of the previous
// pass is not reused. Each parent s, from last div 2 down to 1, is sifted
// down into the heap below it: C counts one per sift, M one per step and one
// more per sift.
//
// Below the root the heap of the pass before still holds, so nearly every
// sift stops at its first step and moves nothing. Eight parents at a time
// are first looked at together: when none of them is greater than its
// smaller child, each of their sifts is that one step, and nothing has
// changed for the next ones. Otherwise they are sifted one by one, in order.
void rebuild_heap(ElementArray& elements, int last, Counters& counters) {
  const Heap heap(elements);
  std::int32_t steps = 0;
  int s = last / 2;
  if (s >= 1 && 2 * s == last) sift_down(heap, s--, last, steps);  // its only child is the last
  // From here on every parent s has two children, 2s and 2s + 1.
  constexpr int group = 8;
  for (; s >= group; s -= group) {
    bool moves = false;
    for (int p = s - group + 1; p <= s; ++p) {
      moves |= heap.at(p) > std::min(heap.at(2 * p), heap.at(2 * p + 1));
    }
    if (!moves) {
      steps += group;
      continue;
    }
    for (int p = s; p > s - group; --p) sift_down(heap, p, last, steps);
  }
  for (; s >= 1; --s) sift_down(heap, s, last, steps);
  const std::int32_t parents = last / 2;
  counters.m += steps + parents;
  counters.c += parents;
}

void write_counter_line(const Counters& counters) {
  console::write_text(c_label);
  console::write_int(counters.c, 0);
  console::write_text(m_label);
  console::write_int(counters.m, 0);
  console::write_line();
}

}  // namespace

void heap_sort(ElementArray& elements, std::int16_t n, Counters& counters) {
  counters = Counters{};
  if (n >= 1) {
    int k = n;
    // Invariant: elements[k+1..n] hold the smallest values in non-increasing
    // order, none of them greater than a value in elements[1..k]. A count of
    // 1 still makes its one pass.
    do {
      rebuild_heap(elements, k, counters);
      std::swap(elements[1], elements[k]);
      --k;
      counters.m += 1;
      counters.c += 1;
    } while (k >= 2);
  }
  write_counter_line(counters);
}

}  // namespace heapsort
