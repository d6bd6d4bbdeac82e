// Quicksort of the element array around the middle value, with its counters.
#pragma once

#include <cstdint>

#include "sort_data/element_array.h"

namespace quicksort {

inline constexpr std::int16_t max_elements = 500;

using ElementArray = sort_data::ElementArray<1, max_elements>;

// Every call of the sort starts C and M afresh and adds its own figures
// after the calls it makes, so only the chain of last calls counts: C adds
// the two places where the call's scans stopped (i + j), M the two ends of
// its range (left + right).
using sort_data::Counters;

// Sorts elements[left..right] into non-descending order. Every activation
// resets `counters` on entry and adds its own figures after its recursive
// calls, so only the chain of last activations remains. An empty range
// (left > right) touches no element and leaves both counters at 0. An
// activation beyond the console's limit of open activations ends the
// program with run-time error 202.
void quick_sort(ElementArray& elements, std::int16_t left, std::int16_t right, Counters& counters);

}  // namespace quicksort
