// The invariants of heap_sort (heap_sort.cc) as checks, for INVARIANT
// (console/invariant.h): they read the elements plainly, unwatched.
#pragma once

#include <algorithm>
#include <cstddef>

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

// elements[1..last] is a min-heap: no element is smaller than its parent
// (the children of p are 2p and 2p + 1).
inline bool min_heap(const ElementArray& elements, int last) {
  const auto heap = elements.range(1, last);
  for (std::size_t child = 2; child <= heap.size(); ++child) {
    if (heap[child - 1] < heap[child / 2 - 1]) return false;
  }
  return true;
}

// Within elements[1..last], no element on the path from s down to i (i in
// the heap below s: s, then one child, then one of its children, ...) is
// greater than a child of its own.
inline bool heap_order_on_path(const ElementArray& elements, int s, int i, int last) {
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
