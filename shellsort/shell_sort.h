// Shell sort of the element array, with its sentinel cells and counters.
#pragma once

#include <cstdint>

#include "sort_data/element_array.h"

namespace shellsort {

inline constexpr std::int16_t max_elements = 500;
inline constexpr int lowest_index = -10;

// elements[-10..500]. Cells 1..500 hold the values; cells -10..0 are the
// sentinel cells, which hold 0 from the start of the run to its end.
using ElementArray = sort_data::ElementArray<lowest_index, max_elements>;

// M counts every move of an element one step up its chain, to make room. C
// counts the same moves and two more for every element that a pass takes
// out and puts back.
using sort_data::Counters;

// Sorts elements[1..n] into non-descending order and leaves this call's
// figures in `counters`. Needs n <= max_elements, values of 0 or more in
// elements[1..n] and zero sentinel cells; does nothing for n <= 1.
void shell_sort(ElementArray& elements, std::int16_t n, Counters& counters);

}  // namespace shellsort
