// The invariant of merge_sort_list (merge_sort.cc) as a check, for
// INVARIANT (console/invariant.h), in invariant.cc, which only the watched twin
// compiles: it walks the lists, watching nothing.
#pragma once

#include <cstdint>

#include "listsort/number_list.h"

namespace listsort {

// Each run of k values of `list`, one after the other from position 1 (the
// last one possibly shorter), is in non-descending order.
bool runs_in_order(const NumberCell* list, std::int32_t k);

}  // namespace listsort
