// The invariants of heap_sort (heap_sort.cc) as checks, for INVARIANT
// (console/invariant.h), in invariant.cc, which only the watched twin
// compiles: they read the elements plainly, unwatched.
#pragma once

#include "heapsort/heap_sort.h"

namespace heapsort {

// elements[k+1..n] hold the smallest values in non-increasing order, none
// of them greater than a value of elements[1..k].
bool sorted_tail(const ElementArray& elements, int k, int n);

// elements[1..last] is a min-heap: no element is smaller than its parent
// (the children of p are 2p and 2p + 1).
bool min_heap(const ElementArray& elements, int last);

// Within elements[1..last], no element on the path from s down to i (i in
// the heap below s: s, then one child, then one of its children, ...) is
// greater than a child of its own.
bool heap_order_on_path(const ElementArray& elements, int s, int i, int last);

}  // namespace heapsort
