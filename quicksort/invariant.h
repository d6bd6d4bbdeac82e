// The invariant of quick_sort (quick_sort.cc) as a check, for INVARIANT
// (console/invariant.h): it reads the elements plainly, unwatched.
#pragma once

#include "quicksort/quick_sort.h"

namespace quicksort {

// elements[left..i-1] <= pivot <= elements[j+1..right].
inline bool partitioned(const ElementArray& elements, int left, int i, int j, int right,
                        int pivot) {
  for (const int value : elements.range(left, i - 1)) {
    if (value > pivot) return false;
  }
  for (const int value : elements.range(j + 1, right)) {
    if (value < pivot) return false;
  }
  return true;
}

}  // namespace quicksort
