// Quicksort of the element array around the middle value, with its counters.
#pragma once

#include <cstdint>

#include "console/element_array.h"

namespace quicksort {

inline constexpr std::int16_t max_elements = 500;

using ElementArray = console::ElementArray<1, max_elements>;

// The figures of the last sort, summed over its chain of last activations:
// C the final scan indices i + j, M the bounds left + right.
using console::Counters;

// Activations of quick_sort that may be open at once. 500 elements never
// need more than 500, and this many records take under 1 MB of stack even
// in a sanitized debug build.
inline constexpr int default_activation_budget = 4000;
// Tests lower it to reach the stop for an exhausted stack.
extern int activation_budget;

// Sorts elements[left..right] into non-descending order. Every activation
// resets `counters` on entry and adds its own figures after its recursive
// calls, so only the chain of last activations remains. An empty range
// (left > right) touches no element and leaves both counters at 0. An
// activation beyond the budget ends the program with run-time error 202.
void quick_sort(ElementArray& elements, std::int16_t left, std::int16_t right, Counters& counters);

}  // namespace quicksort
