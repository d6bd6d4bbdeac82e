// Heap sort of the element array into non-increasing order, with its
// counters and the line that reports them.
#pragma once

#include <cstdint>

#include "sort_data/element_array.h"

namespace heapsort {

inline constexpr std::int16_t max_elements = 500;

using ElementArray = sort_data::ElementArray<1, max_elements>;

// The figures of the last sort: C one per parent sifted and one per pass,
// M one per step of a sift-down, one per parent sifted and one per pass.
using sort_data::Counters;

// Sorts elements[1..n] into non-increasing order, largest first, leaves this
// call's figures in `counters` and writes them as one line on the console.
// Needs n <= max_elements. For n <= 0 no pass is made and both figures are 0;
// the line is written all the same.
void heap_sort(ElementArray& elements, std::int16_t n, Counters& counters);

}  // namespace heapsort
