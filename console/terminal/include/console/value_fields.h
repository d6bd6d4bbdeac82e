// The fields of the values that the programs show: "       0" to
// "      99", 8 characters each, made at compile time, so that laying one out
// is a copy of its 8 bytes.
#pragma once

#include <array>
#include <cstddef>

namespace console {

inline constexpr int value_field_width = 8;

inline constexpr auto value_fields = [] {
  std::array<std::array<char, value_field_width>, 100> fields{};
  for (std::size_t value = 0; value < fields.size(); ++value) {
    fields[value].fill(' ');
    if (value >= 10) fields[value][6] = static_cast<char>('0' + value / 10);
    fields[value][7] = static_cast<char>('0' + value % 10);
  }
  return fields;
}();

}  // namespace console
