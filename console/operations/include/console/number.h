// Reading a whole number from a typed line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// The first word of a line: the characters after leading blanks and tabs, up
// to the next blank or tab. Empty when the line holds nothing else.
std::string_view first_word(std::string_view line);

// A word as a 32-bit signed number: an optional '+' or '-', then decimal
// digits or '$' and hexadecimal digits. Nothing else may follow. Empty when
// the word is no number or lies outside the 32-bit signed range.
std::optional<std::int32_t> parse_int(std::string_view word);

}  // namespace console
