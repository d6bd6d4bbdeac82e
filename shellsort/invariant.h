// The invariant of shell_sort (shell_sort.cc) as a check, for INVARIANT
// (console/invariant.h): it reads the elements plainly, unwatched.
#pragma once

#include <cstddef>

#include "shellsort/shell_sort.h"

namespace shellsort {

// Every chain of step h within elements[1..last] is in non-descending order:
// no element is greater than the one h places above it.
inline bool chains_in_order(const ElementArray& elements, int h, int last) {
  const auto values = elements.range(1, last);
  for (auto above = static_cast<std::size_t>(h); above < values.size(); ++above) {
    if (values[above - static_cast<std::size_t>(h)] > values[above]) return false;
  }
  return true;
}

}  // namespace shellsort
