// The invariant of quick_sort (quick_sort.cc) as a check, for INVARIANT
// (console/invariant.h), in invariant.cc, which only the watched twin
// compiles: it reads the elements plainly, unwatched.
#pragma once

#include "quicksort/quick_sort.h"

namespace quicksort {

// elements[left..i-1] <= pivot <= elements[j+1..right].
bool partitioned(const ElementArray& elements, int left, int i, int j, int right, int pivot);

}  // namespace quicksort
