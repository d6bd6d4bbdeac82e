// How a typed count becomes the count that a program uses.
#pragma once

#include <cstdint>

namespace sort_data {

// The low 16 bits of a typed number, as a two's-complement value:
// 65537 gives 1, 40000 gives -25536.
constexpr std::int16_t low_16_bits(std::int32_t typed) {
  return static_cast<std::int16_t>(typed);
}

// The element count of an array program: the low 16 bits, cut to `capacity`
// above it. Zero or less means no elements.
std::int16_t count_in_use(std::int32_t typed, std::int16_t capacity);

}  // namespace sort_data
