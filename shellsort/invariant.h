// The invariant of shell_sort (shell_sort.cc) as a check, for INVARIANT
// (console/invariant.h), in invariant.cc, which only the watched twin
// compiles: it reads the elements plainly, unwatched.
#pragma once

#include "shellsort/shell_sort.h"

namespace shellsort {

// Every chain of step h within elements[1..last] is in non-descending order:
// no element is greater than the one h places above it.
bool chains_in_order(const ElementArray& elements, int h, int last);

}  // namespace shellsort
