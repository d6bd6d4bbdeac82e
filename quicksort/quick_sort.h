// Quicksort of the element array around the middle value, with its counters.
#pragma once

#include <array>
#include <cstdint>

namespace quicksort {

inline constexpr std::int16_t max_elements = 500;

// elements[1..500].
class ElementArray {
 public:
  std::int16_t& operator[](int index) { return cells_[static_cast<std::size_t>(index - 1)]; }
  std::int16_t operator[](int index) const { return cells_[static_cast<std::size_t>(index - 1)]; }

 private:
  std::array<std::int16_t, max_elements> cells_{};
};

// The figures of the last sort, summed over its chain of last activations:
// C the final scan indices i + j, M the bounds left + right.
struct Counters {
  std::int32_t c = 0;
  std::int32_t m = 0;
};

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
