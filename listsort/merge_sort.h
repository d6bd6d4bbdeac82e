// Straight two-way merge sort of a number list, pass by pass, with a trace
// of the two working lists after the split and after every pass.
#pragma once

#include "listsort/number_list.h"

namespace listsort {

// Takes over `list` (released at the start) and gives a new list of its
// values in non-descending order, owned by the caller.
NumberCell* merge_sort_list(NumberCell* list);

}  // namespace listsort
