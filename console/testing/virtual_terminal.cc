// The virtual terminal: a grid of cells, a cursor, and the few sequences
// that the console writes.
#include "console/testing/virtual_terminal.h"

#include <algorithm>
#include <stdexcept>

#include "console/cp866.h"
#include "console/utf8.h"

namespace console::testing {

namespace {

// Ends the render by throwing. Callers rely on it not returning: next_char, for one, goes on to
// use the decoded character with no further check.
[[noreturn]] void fault(const std::string& what) {
  throw std::invalid_argument("the console never writes " + what);
}

// The well-formed UTF-8 of a CP866 character at text[pos], which moves on.
char32_t next_char(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  // C0 and C1 could only start an overlong ASCII character, and leads from F0 up code points
  // beyond the table. These, and stray continuation bytes, get 0 and are refused.
  const int extra = lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : 0;
  if (extra == 0) fault("the byte " + std::to_string(lead) + " outside a character");
  // The lead keeps its payload bits and each continuation byte adds six: E2 84 96 goes 0x2, 0x84,
  // 0x2116 (№).
  char32_t c = lead & (extra == 1 ? 0x1Fu : 0x0Fu);
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
      fault("a character cut short");
    }
    c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
  }
  const auto byte = unicode_to_cp866(c);
  // Comparing lengths refuses overlong forms: E0 82 A0 decodes to U+00A0, which CP866 has, but its
  // proper form takes two bytes, not three.
  if (!byte || utf8_of_cp866[*byte].length != extra + 1) {
    fault("U+" + std::to_string(static_cast<unsigned>(c)) + " (no CP866 character)");
  }
  return c;
}

}  // namespace

// Keeps the cursor's row inside both vectors, adding blank rows as needed. Growing cells_ may move
// it, so call this before taking a pointer from cells_of.
void VirtualTerminal::open_cursor_row() {
  if (row_ < row_count()) return;
  extents_.resize(static_cast<std::size_t>(row_) + 1, 0);
  cells_.resize(extents_.size() * static_cast<std::size_t>(width_), U' ');
}

void VirtualTerminal::print(char32_t c) {
  // The wrap put off by a character in the last column happens only now, when another character
  // really follows.
  if (wrap_pending_) {
    ++row_;
    column_ = 0;
    wrap_pending_ = false;
  }
  open_cursor_row();
  cells_of(row_)[column_] = c;
  widest_column_ = std::max(widest_column_, column_);
  int& extent = extents_[static_cast<std::size_t>(row_)];
  // Cells skipped by ESC [ n C are blank but count once something is written after them: a
  // character at column 5 of an empty row makes its extent 6.
  extent = std::max(extent, column_ + 1);
  if (column_ == width_ - 1) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

void VirtualTerminal::escape(std::string_view parameters, char final_byte) {
  int n = 0;
  for (const char digit : parameters) {
    // Testing n before it grows admits at most five digits, so n stays within 99999 and the
    // additions below cannot overflow.
    if (digit < '0' || digit > '9' || n >= 10000) fault("ESC [ " + std::string(parameters));
    n = n * 10 + (digit - '0');
  }
  // A count with A and C, none elsewhere but the 2 of ESC [ 2 J.
  const bool counted = final_byte == 'A' || final_byte == 'C';
  const bool plain = parameters.empty() || (final_byte == 'J' && parameters == "2");
  if (counted ? n < 1 : !plain) fault("ESC [ " + std::string(parameters) + final_byte);
  // Every sequence drops a pending wrap and acts from the last column itself, so ESC [ K after a
  // full row erases that row's last character.
  wrap_pending_ = false;
  switch (final_byte) {
    case 'A':
      row_ = std::max(0, row_ - n);
      break;
    case 'C':
      column_ = std::min(width_ - 1, column_ + n);
      break;
    case 'H':
      row_ = column_ = 0;
      break;
    case 'K':  // from the cursor to the end of its row
      open_cursor_row();
      std::fill(cells_of(row_) + column_, cells_of(row_) + width_, U' ');
      // The extent only shrinks: with the cursor at column 2, an extent of 5 becomes 2, while an
      // extent of 1 stays.
      extents_[static_cast<std::size_t>(row_)] =
          std::min(extents_[static_cast<std::size_t>(row_)], column_);
      break;
    case 'J':
      if (parameters == "2") {  // the whole screen
        extents_.clear();
        cells_.clear();
      } else {  // from the cursor to the end of the screen
        open_cursor_row();
        std::fill(cells_of(row_) + column_, cells_of(row_) + width_, U' ');
        extents_[static_cast<std::size_t>(row_)] =
            std::min(extents_[static_cast<std::size_t>(row_)], column_);
        // Drops the rows below the cursor; open_cursor_row makes them anew, blank, if the cursor
        // goes down again.
        extents_.resize(static_cast<std::size_t>(row_) + 1);
        cells_.resize(extents_.size() * static_cast<std::size_t>(width_));
      }
      break;
    default:
      fault("ESC [ " + std::string(parameters) + final_byte);
  }
  // ESC [ 2 J removed all rows but left the cursor where it was, so rows 0 to row_ come back empty
  // here.
  open_cursor_row();
}

// Needs a width of at least 1. The old cells go before the first row is opened, since their layout
// depends on the width.
void VirtualTerminal::render(std::string_view output, int width) {
  width_ = width;
  row_ = column_ = 0;
  wrap_pending_ = false;
  widest_column_ = -1;
  cells_.clear();
  extents_.clear();
  open_cursor_row();
  for (std::size_t pos = 0; pos < output.size();) {
    const char byte = output[pos];
    if (byte == '\n' || byte == '\r') {
      ++pos;
      if (byte == '\n') ++row_;  // the terminal's output processing returns the carriage too
      column_ = 0;
      // A line feed after a full row therefore moves down one row, not two.
      wrap_pending_ = false;
      open_cursor_row();
    } else if (byte == '\x1b') {
      if (pos + 1 >= output.size() || output[pos + 1] != '[') fault("an ESC without [");
      std::size_t end = pos + 2;
      while (end < output.size() && output[end] >= '0' && output[end] <= '9') ++end;
      // The byte at `end` is the final one: in ESC [ 12 C the digits stop at C. A semicolon would
      // also land there, and escape refuses it.
      if (end >= output.size()) fault("an escape sequence cut short");
      escape(output.substr(pos + 2, end - pos - 2), output[end]);
      pos = end + 1;
    } else {
      const char32_t c = next_char(output, pos);
      if (c < 0x20 || c == 0x7F) fault("the control byte " + std::to_string(c));
      print(c);
    }
  }
}

// The view points into cells_, so it holds only until the next render or the terminal's end. `r`
// must be below row_count().
std::u32string_view VirtualTerminal::row(int r) const {
  return {cells_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_),
          static_cast<std::size_t>(extents_[static_cast<std::size_t>(r)])};
}

std::string VirtualTerminal::row_utf8(int r) const {
  std::string text;
  for (const char32_t c : row(r)) {
    const Utf8Char utf8 = utf8_of(c);
    text.append(utf8.bytes.data(), utf8.length);
  }
  return text;
}

std::vector<std::string> VirtualTerminal::rows() const {
  std::vector<std::string> all;
  all.reserve(extents_.size());
  for (int r = 0; r < row_count(); ++r) all.push_back(row_utf8(r));
  return all;
}

// Control bytes are not acted on here: a line feed stays a character of the text.
std::string shown(std::string_view cp866) {
  std::string text;
  for (const char byte : cp866) {
    const Utf8Char& utf8 = utf8_of_cp866[static_cast<unsigned char>(byte)];
    text.append(utf8.bytes.data(), utf8.length);
  }
  return text;
}

VirtualTerminal render(std::string_view output, int width) {
  VirtualTerminal terminal;
  terminal.render(output, width);
  return terminal;
}

namespace {
template <class Rows>
std::string joined(const Rows& lines) {
  std::string text;
  // A flag rather than a test for empty text, so that an empty first row still gets its separator:
  // "" and "a" give "\na".
  bool first = true;
  for (const auto& line : lines) {
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}
}  // namespace

// Output that ends in a line feed has an empty last row: "a\n" matches rows({"a", ""}).
std::string screen_text(std::string_view output, int width) {
  return joined(render(output, width).rows());
}

std::string rows(std::initializer_list<std::string> lines) {
  return joined(lines);
}

std::string without_location(std::string_view text) {
  constexpr std::string_view message = "Runtime error ";
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  std::string out(text);
  for (std::size_t at = out.find(message); at != std::string::npos;
       at = out.find(message, at + 1)) {
    // The error number is taken to be three characters long, which puts the location 21 characters
    // after the start of the message.
    const std::size_t location = at + message.size() + 3 + 4;  // "NNN at "
    if (out.compare(at + message.size() + 3, 4, " at ") != 0 || location + 10 > out.size()) {
      continue;
    }
    bool well_formed = out[location + 4] == ':' && out[location + 9] == '.';
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u})
      well_formed &= hex(out[location + i]);
    // Nine characters replace nine, so the final period and everything after it keep their
    // positions for the next search.
    if (well_formed) out.replace(location, 9, "####:####");
  }
  return out;
}

std::string fields(const std::vector<int>& values) {
  std::string row;
  for (const int v : values) {
    const std::string digits = std::to_string(v);
    // The test keeps the unsigned subtraction from wrapping. -12 gets five spaces; a value of
    // eight or more characters gets none and may widen the row.
    row += std::string(digits.size() < 8 ? 8 - digits.size() : 0, ' ') + digits;
  }
  return row;
}

}  // namespace console::testing
