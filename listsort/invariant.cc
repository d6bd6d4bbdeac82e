// The checks of the invariant, as invariant.h states them.
#include "listsort/invariant.h"

#include <cstdint>

namespace listsort {

bool runs_in_order(const NumberCell* list, std::int32_t k) {
  std::int32_t position = 1;
  for (const NumberCell* cell = list; cell != nullptr && cell->next != nullptr;
       cell = cell->next, ++position) {
    if (position % k != 0 && cell->next->value < cell->value) return false;
  }
  return true;
}

}  // namespace listsort
