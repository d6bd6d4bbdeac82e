// Quicksort of the element array around the middle value, with its counters.
#pragma once

#include <cstdint>

#include "sort_data/element_array.h"

namespace quicksort {

inline constexpr std::int16_t max_elements = 500;

using ElementArray = sort_data::ElementArray<1, max_elements>;

// The figures of the last sort, summed over its chain of last activations:
// C the final scan indices i + j, M the bounds left + right.
using sort_data::Counters;

// Sorts elements[left..right] into non-descending order. Every activation
// resets `counters` on entry and adds its own figures after its recursive
// calls, so only the chain of last activations remains. An empty range
// (left > right) touches no element and leaves both counters at 0. An
// activation beyond the console's limit of open activations ends the
// program with run-time error 202.
void quick_sort(ElementArray& elements, std::int16_t left, std::int16_t right, Counters& counters);

}  // namespace quicksort
