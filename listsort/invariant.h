// The invariant of merge_sort_list (merge_sort.cc) as a check, for
// INVARIANT (console/invariant.h): it walks the lists, watching nothing.
#pragma once

#include <cstdint>

#include "listsort/number_list.h"

namespace listsort {

// Each run of k values of `list`, one after the other from position 1 (the
// last one possibly shorter), is in non-descending order.
inline bool runs_in_order(const NumberCell* list, std::int32_t k) {
  std::int32_t position = 1;
  for (const NumberCell* cell = list; cell != nullptr && cell->next != nullptr;
       cell = cell->next, ++position) {
    if (position % k != 0 && cell->next->value < cell->value) return false;
  }
  return true;
}

}  // namespace listsort
