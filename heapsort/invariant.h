// The invariants of heap_sort (heap_sort.cc) as checks, for INVARIANT
// (console/invariant.h): they read the elements plainly, unwatched.
#pragma once

#include <algorithm>

#include "heapsort/heap_sort.h"

namespace heapsort {

// elements[k+1..n] hold the smallest values in non-increasing order, none
// of them greater than a value of elements[1..k].
inline bool sorted_tail(const ElementArray& elements, int k, int n) {
  const auto tail = elements.range(k + 1, n);
  if (!std::is_sorted(tail.begin(), tail.end(), [](int a, int b) { return a > b; })) return false;
  const auto front = elements.range(1, k);
  return tail.empty() || front.empty() || *std::min_element(front.begin(), front.end()) >= tail[0];
}

// The heap below position s within elements[1..last] is a min-heap: no
// element of it is smaller than its parent (the children of p are 2p and
// 2p + 1). Looks at that part of the heap only, a level at a time.
inline bool min_heap_below(const ElementArray& elements, int s, int last) {
  for (int first = s, width = 1; 2 * first <= last; first *= 2, width *= 2) {
    for (int p = first; p < first + width && 2 * p <= last; ++p) {
      if (elements[2 * p] < elements[p]) return false;
      if (2 * p + 1 <= last && elements[2 * p + 1] < elements[p]) return false;
    }
  }
  return true;
}

}  // namespace heapsort
