// Heap sort of the element array into non-increasing order, with its
// counters and the line that reports them.
#pragma once

#include <array>
#include <cstdint>

namespace heapsort {

inline constexpr std::int16_t max_elements = 500;

// elements[1..500].
class ElementArray {
 public:
  std::int16_t& operator[](int index) { return cells_[static_cast<std::size_t>(index - 1)]; }
  std::int16_t operator[](int index) const { return cells_[static_cast<std::size_t>(index - 1)]; }

 private:
  std::array<std::int16_t, max_elements> cells_{};
};

// The figures of the last sort: C one per parent sifted and one per pass,
// M one per step of a sift-down, one per parent sifted and one per pass.
struct Counters {
  std::int32_t c = 0;
  std::int32_t m = 0;
};

// Sorts elements[1..n] into non-increasing order, largest first, leaves this
// call's figures in `counters` and writes them as one line on the console.
// Needs n <= max_elements. For n <= 0 no pass is made and both figures are 0;
// the line is written all the same.
void heap_sort(ElementArray& elements, std::int16_t n, Counters& counters);

}  // namespace heapsort
