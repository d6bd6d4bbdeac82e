// The element array of an array program and the C and M counters of its sort.
// Each program has its own array, with its own index range; what the
// counters add up is each sort's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace sort_data {

// elements[Lowest..Highest] of 16-bit values, all 0 when it is made.
template <int Lowest, int Highest>
class ElementArray {
 public:
  std::int16_t& operator[](int index) { return cells_[offset(index)]; }
  std::int16_t operator[](int index) const { return cells_[offset(index)]; }
  // elements[first..last]; empty when last < first.
  std::span<const std::int16_t> range(int first, int last) const {
    if (last < first) return {};
    return std::span(cells_).subspan(offset(first), static_cast<std::size_t>(last - first + 1));
  }

 private:
  static constexpr std::size_t offset(int index) {
    return static_cast<std::size_t>(index - Lowest);
  }
  std::array<std::int16_t, Highest - Lowest + 1> cells_{};
};

// The two figures that an array program reports after each sort. What they
// count is each sort's own, stated once in its header (shell_sort.h,
// quick_sort.h, heap_sort.h), in the comment above its `using` of this
// type, which the web page also shows beside the program.
struct Counters {
  std::int32_t c = 0;  // the C counter
  std::int32_t m = 0;  // the M counter
};

}  // namespace sort_data
