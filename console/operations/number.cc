// The number a typed line starts with.
#include "console/number.h"

#include <limits>

namespace console {

namespace {
// Cuts the first word out of a typed line and converts it: sign first, then base, then digits
// gathered as a 64-bit magnitude, with the sign applied last.
constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

int digit_value(char c, int base) {
  int value = base;  // no digit
  if (c >= '0' && c <= '9') value = c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}
}  // namespace

std::string_view first_word(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && is_blank(line[begin])) ++begin;
  std::size_t end = begin;
  while (end < line.size() && !is_blank(line[end])) ++end;
  // A view into the caller's characters; for a line of blanks, begin equals the size, which substr
  // accepts.
  return line.substr(begin, end - begin);
}

std::optional<std::int32_t> parse_int(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  int base = 10;
  if (!word.empty() && word.front() == '$') {
    base = 16;
    word.remove_prefix(1);
  }
  // Without this, "", "-" or "+$" would skip the loop and read as 0.
  if (word.empty()) return std::nullopt;

  // The magnitude may reach 2^31 for the most negative number.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (char c : word) {
    const int digit = digit_value(c, base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Tested after each digit, so the next step computes at most 2^31 * 16 + 15, however long the
    // word.
    if (magnitude > limit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  // Only +2^31 stops here: "$80000000" is refused, "-$80000000" gives -2147483648.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace console
