// Heap sort of the element array into non-increasing order, with its
// counters and the line that reports them.
#pragma once

#include <cstdint>

#include "sort_data/element_array.h"

namespace heapsort {

inline constexpr std::int16_t max_elements = 500;

using ElementArray = sort_data::ElementArray<1, max_elements>;

// C counts one for every parent sifted down and one for every pass. M counts
// one for every time a sift-down compares the held value with a child, one
// for storing that value and one for every pass.
using sort_data::Counters;

// Sorts elements[1..n] into non-increasing order, largest first, leaves this
// call's figures in `counters` and writes them as one line on the console.
// Needs n <= max_elements. For n <= 0 no pass is made and both figures are 0;
// the line is written all the same.
void heap_sort(ElementArray& elements, std::int16_t n, Counters& counters);

}  // namespace heapsort
