// The checks of the invariant, as invariant.h states them.
#include "quicksort/invariant.h"

namespace quicksort {

bool partitioned(const ElementArray& elements, int left, int i, int j, int right, int pivot) {
  for (const int value : elements.range(left, i - 1)) {
    if (value > pivot) return false;
  }
  for (const int value : elements.range(j + 1, right)) {
    if (value < pivot) return false;
  }
  return true;
}

}  // namespace quicksort
