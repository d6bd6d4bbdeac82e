// Values in and out of an array program's element array, for the tests of
// the sorts: every cell above the count holds a mark that a sort must leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sort_data/element_array.h"

namespace sort_data::testing {

using Values = std::vector<std::int16_t>;

inline constexpr std::int16_t untouched = 1234;  // no value the programs make

// first, first ± 1, ..., last.
inline Values run_of(int first, int last) {
  Values values;
  const int step = first <= last ? 1 : -1;
  for (int x = first; x != last + step; x += step) values.push_back(static_cast<std::int16_t>(x));
  return values;
}

// elements[1..n] := values, and `untouched` in every cell above n.
template <int Lowest, int Highest>
void load(ElementArray<Lowest, Highest>& elements, const Values& values) {
  for (int k = 1; k <= Highest; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    elements[k] = i < values.size() ? values[i] : untouched;
  }
}

// elements[1..n].
template <int Lowest, int Highest>
Values values_in(const ElementArray<Lowest, Highest>& elements, int n) {
  Values values;
  for (int k = 1; k <= n; ++k) values.push_back(elements[k]);
  return values;
}

// The cells above n still hold `untouched`.
template <int Lowest, int Highest>
bool untouched_above(const ElementArray<Lowest, Highest>& elements, int n) {
  for (int k = n < 1 ? 1 : n + 1; k <= Highest; ++k) {
    if (elements[k] != untouched) return false;
  }
  return true;
}

}  // namespace sort_data::testing
