// The fuzz targets' own reading of the keys: what a line and a count come
// to, written apart from the console so that the two can be held together.
#include "fuzz/reference_keys.h"

#include <array>
#include <optional>

namespace fuzz_reference {

namespace {

// Special keys, outside the range of code points.
constexpr char32_t enter_key = 0x110000;
constexpr char32_t backspace_key = 0x110001;
constexpr char32_t ctrl_c_key = 0x110002;
constexpr char32_t ctrl_d_key = 0x110003;
// Stands in for each malformed or unshowable UTF-8 sequence.
constexpr char32_t unknown = '?';

// Once a line holds this many characters, further ones are dropped without echo, while Backspace
// and Enter still act.
constexpr std::size_t longest_line = 126;

// Code page 866 from 0x80 to 0xFF, as the characters themselves.
constexpr std::u32string_view upper_half =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
// One character for each byte from 0x80 to 0xFF; a lost or doubled one stops the build.
static_assert(upper_half.size() == 128);

bool is_blank(char32_t c) {
  return c == ' ' || c == '\t';
}

// The word as a number; empty when it is none or lies outside int32.
std::optional<std::int32_t> number_of(std::u32string_view word) {
  // The sign comes before the '$', so "-$10" is -16, while "$-10" is no number because '-' is not
  // a digit.
  bool minus = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
    minus = word[0] == '-';
    word = word.substr(1);
  }
  const bool hex = !word.empty() && word[0] == '$';
  if (hex) word = word.substr(1);
  // A sign or '$' with nothing after it is not a number.
  if (word.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char32_t c : word) {
    // 99 is too large for either base, so a character that none of the tests below accepts ends in
    // the refusal.
    std::uint64_t digit = 99;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit >= (hex ? 16u : 10u)) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    // Testing after each digit keeps value at 0x80000000 or less, so the next multiplication
    // cannot overflow 64 bits however long the word is.
    if (value > 0x80000000u) return std::nullopt;
  }
  // The loop lets 2147483648 through because -2147483648 fits in int32; without the minus it does
  // not.
  if (!minus && value == 0x80000000u) return std::nullopt;
  const auto magnitude = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(minus ? -magnitude : magnitude);
}

// Every character of CP866 lies below U+25A1 (the black square).
constexpr char32_t past_last_char = 0x25A1;
// Built at compile time, so a character of upper_half at or beyond the table's end would not
// compile. 0x7F is left out.
constexpr auto cp866_chars = [] {
  std::array<bool, past_last_char> table{};
  for (char32_t c = 0x20; c < 0x7F; ++c) table[c] = true;
  for (const char32_t c : upper_half) table[c] = true;
  return table;
}();

}  // namespace

bool is_cp866_char(char32_t c) {
  // The bound is tested first, since c may be any code point up to 0x10FFFF.
  return c < past_last_char && cp866_chars[c];
}

// Writes at most three bytes a character, so code points must not exceed 0xFFFF. For example,
// U+0416 becomes 0xD0 0x96.
std::string utf8_of(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Works on a copy, so the tabs stay in text. "1", tab, "2" ended by Ctrl-C shows as "1 2^C\n".
std::u32string Line::echo() const {
  if (end == LineEnd::no_line) return {};
  std::u32string shown = text;
  for (char32_t& c : shown) c = c == '\t' ? ' ' : c;
  return shown + (end == LineEnd::interrupt ? U"^C\n" : U"\n");
}

// Decodes the whole input at once into one key per character, so next_line never sees bytes or
// half a sequence.
TypedInput::TypedInput(std::string_view bytes, bool terminal) : terminal_(terminal) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t n = bytes.size();
  bool after_cr = false;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = at(i);
    // CR LF is one Enter: the LF right after a CR is dropped. CR LF LF therefore gives two.
    const bool lf_after_cr = after_cr && b == '\n';
    after_cr = b == '\r';
    if (b == 0x1B) {
      // ESC [ parameters final and ESC O x are keys that the programs do
      // not know; ESC and any other byte is that byte alone.
      if (i + 1 < n && at(i + 1) == '[') {
        i += 2;
        while (i < n && at(i) >= 0x20 && at(i) <= 0x3F) ++i;
        // A byte that cannot end the sequence is not consumed; the main loop reads it as a key of
        // its own.
        if (i < n && at(i) >= 0x40 && at(i) <= 0x7E) ++i;
      } else if (i + 1 < n && at(i + 1) == 'O') {
        i += 2;
        if (i < n && at(i) >= 0x20 && at(i) <= 0x7E) ++i;
      } else {
        ++i;
      }
      continue;
    }
    if (b >= 0x80) {
      // Stray continuation bytes and leads that no valid sequence has get length 1 and become one
      // '?' each.
      const std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                                 : b >= 0xE0 && b <= 0xEF ? 3
                                 : b >= 0xF0 && b <= 0xF4 ? 4
                                                          : 1;
      char32_t c = length == 2 ? b & 0x1Fu : length == 3 ? b & 0x0Fu : b & 0x07u;
      std::size_t j = i + 1;
      // Stops at the first byte that is no continuation, which is then read afresh: 0xD0 followed
      // by 'A' gives '?' and 'A'.
      while (length > 1 && j < i + length && j < n && (at(j) & 0xC0) == 0x80) {
        c = (c << 6) | (at(j) & 0x3Fu);
        ++j;
      }
      // Smallest code point for each length, to refuse overlong forms: 0xE0 0x81 0x81 decodes to
      // 0x41, below 0x800, and becomes '?'.
      static constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
      const bool whole = length > 1 && j == i + length;
      const bool valid = whole && c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
      keys_.push_back(valid && is_cp866_char(c) ? c : unknown);
      i = j;
      continue;
    }
    ++i;
    if (lf_after_cr) continue;
    if (b == '\r' || b == '\n') {
      keys_.push_back(enter_key);
    } else if (b == 0x08 || b == 0x7F) {
      keys_.push_back(backspace_key);
    } else if (b == 0x03) {
      keys_.push_back(ctrl_c_key);
    } else if (b == 0x04) {
      keys_.push_back(ctrl_d_key);
    } else if (b == '\t' || b >= 0x20) {
      keys_.push_back(b);
    }
  }
}

Line TypedInput::next_line() {
  Line line;
  for (;;) {
    // Text left when the input ends still counts as an entered line; the call after it reports
    // no_line.
    if (ended_ || next_ == keys_.size()) {
      line.end = line.text.empty() ? LineEnd::no_line : LineEnd::enter;
      return line;
    }
    const char32_t key = keys_[next_++];
    if (key == enter_key) return line;
    if (key == ctrl_c_key) {
      line.end = LineEnd::interrupt;
      return line;
    }
    if (key == backspace_key) {
      if (!line.text.empty()) line.text.pop_back();
    } else if (key == ctrl_d_key) {
      if (terminal_ && line.text.empty()) {
        // Keys may remain after this Ctrl-D, so the flag makes later calls report no_line too. On
        // a pipe or after text, Ctrl-D is ignored.
        ended_ = true;
        line.end = LineEnd::no_line;
        return line;
      }
    } else if (line.text.size() < longest_line) {
      line.text.push_back(key);
    }
  }
}

// Takes lines up to the first that is not blank and leaves the later keys in input for the
// caller's next_line.
CountReading read_count(TypedInput& input) {
  CountReading reading;
  for (;;) {
    const Line line = input.next_line();
    // Added before the outcome is decided, so blank lines and "^C" are part of the echo.
    reading.echo += line.echo();
    if (line.end == LineEnd::interrupt) {
      reading.outcome = CountReading::Outcome::interrupt;
      return reading;
    }
    if (line.end == LineEnd::no_line) return reading;  // not a number
    std::u32string_view rest = line.text;
    while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) continue;  // a blank line is passed over
    // Only the first word counts: "12 abc" reads as 12.
    std::size_t length = 0;
    while (length < rest.size() && !is_blank(rest[length])) ++length;
    const auto number = number_of(rest.substr(0, length));
    if (!number) return reading;
    reading.outcome = CountReading::Outcome::number;
    reading.number = *number;
    return reading;
  }
}

}  // namespace fuzz_reference
