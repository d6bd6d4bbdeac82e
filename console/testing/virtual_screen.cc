/*
 * Plays a program's terminal output back into the rows a reader would see, so that tests can
 * compare pictures instead of bytes. render() walks the bytes and drives a Terminal, which holds
 * the cells and the cursor; screen_text() joins the resulting rows. Control bytes and escape
 * sequences outside the modelled set throw std::invalid_argument rather than being skipped. The
 * remaining helpers build expected text or mask the part of a message that varies.
 */
#include "console/testing/virtual_screen.h"

#include <algorithm>
#include <stdexcept>

namespace console::testing {

namespace {

// Each cell holds one whole UTF-8 character, so columns count characters, not bytes. Rows are
// added as the cursor reaches them; there is no height and no scrolling.
struct Terminal {
  int width;
  std::vector<std::vector<std::string>> cells;
  int row = 0;
  int column = 0;
  bool wrap_pending = false;

  std::vector<std::string>& current() {
    const auto index = static_cast<std::size_t>(row);
    if (cells.size() <= index) cells.resize(index + 1);
    return cells[index];
  }
  // The wrap is delayed: at width 80 the 80th glyph leaves the cursor on column 79 with
  // wrap_pending set, and only the 81st moves to the next row. A line end in between therefore
  // moves down one row, not two.
  void print(std::string glyph) {
    if (wrap_pending) {
      ++row;
      column = 0;
      wrap_pending = false;
    }
    auto& line = current();
    const auto cell = static_cast<std::size_t>(column);
    // The cursor may have been moved right past the row's end; the gap becomes blanks.
    if (line.size() <= cell) line.resize(cell + 1, " ");
    line[cell] = std::move(glyph);
    if (column == width - 1) {
      wrap_pending = true;
    } else {
      ++column;
    }
  }
  void escape(std::string_view params, char final_byte) {
    const int n = params.empty() ? 1 : std::stoi(std::string(params));
    wrap_pending = false;
    switch (final_byte) {
      case 'A':
        row = std::max(0, row - n);
        break;
      case 'C':
        column = std::min(width - 1, column + n);
        break;
      case 'K':  // from the cursor to the end of the row
        if (!params.empty() && params != "0") throw std::invalid_argument("unexpected erase");
        // The cell under the cursor goes too: at column 3 a row of five keeps cells 0 to 2. The
        // min keeps a shorter row from being lengthened.
        current().resize(std::min(current().size(), static_cast<std::size_t>(column)));
        break;
      case 'G':
        column = std::min(width, n) - 1;
        break;
      case 'H':
        row = column = 0;
        break;
      case 'J':
        if (params == "2") {
          // The cursor stays where it is; current() makes the rows again when they are next
          // needed.
          cells.clear();
        } else if (params.empty() || params == "0") {  // from the cursor to the end
          current().resize(std::min(current().size(), static_cast<std::size_t>(column)));
          cells.resize(static_cast<std::size_t>(row) + 1);
        } else {
          throw std::invalid_argument("unexpected erase");
        }
        break;
      default:
        throw std::invalid_argument("unexpected escape sequence");
    }
  }
};

}  // namespace

Screen render(std::string_view output, int width) {
  Terminal term{width, {}};
  for (std::size_t i = 0; i < output.size();) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if (byte == '\n') {
      ++term.row;
      term.column = 0;
      term.wrap_pending = false;
      // Makes the new row exist even if nothing is printed on it: "a\n" gives two rows, the second
      // empty.
      term.current();
      ++i;
    } else if (byte == '\r') {
      term.column = 0;
      term.wrap_pending = false;
      ++i;
    } else if (byte == '\b') {
      if (term.column > 0 && !term.wrap_pending) --term.column;
      term.wrap_pending = false;
      ++i;
    } else if (byte == 0x1B) {
      if (i + 1 >= output.size() || output[i + 1] != '[') {
        throw std::invalid_argument("unexpected escape");
      }
      // Parameters run up to the first byte outside 0x20 to 0x3F, which is the final byte: in
      // "\x1b[79C" they are "79" and the final byte is 'C'.
      std::size_t end = i + 2;
      while (end < output.size() && output[end] >= 0x20 && output[end] <= 0x3F) ++end;
      if (end >= output.size()) throw std::invalid_argument("cut escape sequence");
      term.escape(output.substr(i + 2, end - i - 2), output[end]);
      i = end + 1;
    } else if (byte < 0x20 || byte == 0x7F) {
      throw std::invalid_argument("unexpected control byte " + std::to_string(byte));
    } else {
      std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      term.print(std::string(output.substr(i, length)));
      i += length;
    }
  }
  Screen screen;
  term.current();
  for (const auto& line : term.cells) {
    std::string text;
    for (const auto& glyph : line) text += glyph;
    screen.rows.push_back(std::move(text));
  }
  screen.cursor_row = term.row;
  screen.cursor_column = term.column;
  // Where the next glyph would land, as against where the cursor stands: after 80 glyphs at width
  // 80 the cursor is at row 0, column 79, the next place at row 1, column 0.
  screen.next_row = term.wrap_pending ? term.row + 1 : term.row;
  screen.next_column = term.wrap_pending ? 0 : term.column;
  return screen;
}

namespace {
template <class Rows>
std::string joined(const Rows& lines) {
  std::string text;
  // A flag rather than a test for empty text, so that a leading empty row still gets its line
  // break.
  bool first = true;
  for (const auto& line : lines) {
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}
}  // namespace

std::string screen_text(std::string_view output, int width) {
  return joined(render(output, width).rows);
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
    const std::size_t location = at + message.size() + 3 + 4;  // "NNN at "
    if (out.compare(at + message.size() + 3, 4, " at ") != 0 || location + 10 > out.size()) {
      continue;
    }
    bool well_formed = out[location + 4] == ':' && out[location + 9] == '.';
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 7u, 8u})
      well_formed &= hex(out[location + i]);
    // Nine characters replace nine, so later positions hold: "Runtime error 200 at 0F3A:01B2."
    // becomes "Runtime error 200 at ####:####.".
    if (well_formed) out.replace(location, 9, "####:####");
  }
  return out;
}

std::string fields(const std::vector<int>& values) {
  std::string row;
  for (const int v : values) {
    const std::string digits = std::to_string(v);
    // 42 gets six blanks before it. The test on the length keeps the unsigned subtraction from
    // wrapping for longer numbers, which go in whole.
    row += std::string(digits.size() < 8 ? 8 - digits.size() : 0, ' ') + digits;
  }
  return row;
}

}  // namespace console::testing
