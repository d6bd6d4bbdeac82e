// UTF-8, the form in which every character leaves the programs.
#pragma once

#include <array>

#include "console/cp866.h"

namespace console {

// The UTF-8 bytes of one code point.
struct Utf8Char {
  std::array<char, 4> bytes;
  unsigned char length;
};

constexpr Utf8Char utf8_of(char32_t cp) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (cp < 0x80) return {{byte(cp), 0, 0, 0}, 1};
  if (cp < 0x800) return {{byte(0xC0 | (cp >> 6)), byte(0x80 | (cp & 0x3F)), 0, 0}, 2};
  if (cp < 0x10000) {
    return {{byte(0xE0 | (cp >> 12)), byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F)), 0},
            3};
  }
  return {{byte(0xF0 | (cp >> 18)), byte(0x80 | ((cp >> 12) & 0x3F)),
           byte(0x80 | ((cp >> 6) & 0x3F)), byte(0x80 | (cp & 0x3F))},
          4};
}

// UTF-8 of every CP866 byte, built at compile time.
inline constexpr std::array<Utf8Char, 256> utf8_of_cp866 = [] {
  std::array<Utf8Char, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    table[byte] = utf8_of(cp866_to_unicode(static_cast<unsigned char>(byte)));
  }
  return table;
}();

}  // namespace console
