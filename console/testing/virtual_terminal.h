// The terminal of the tests and the fuzz targets: renders what a program
// wrote the way a terminal of the given width shows it, knowing only what
// the console writes (the UTF-8 of CP866 characters, CR, LF, and ESC [ H,
// ESC [ 2 J, ESC [ J, ESC [ n A, ESC [ n C and ESC [ K). Anything else is a
// fault of the program and throws std::invalid_argument. Rows are
// unlimited, so nothing scrolls away.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace console::testing {

class VirtualTerminal {
 public:
  // Shows `output` on a blank screen `width` columns wide, in place of what
  // it showed before (its memory is kept for the next render).
  void render(std::string_view output, int width = 80);

  // Rows that have been written on or moved to, the cursor's included.
  int row_count() const { return static_cast<int>(extents_.size()); }
  // Row `r` up to its last cell written (blanks written count).
  std::u32string_view row(int r) const;
  std::string row_utf8(int r) const;
  std::vector<std::string> rows() const;

  // Where the cursor stands. Like a terminal, a character in the last
  // column leaves it there until the next character, which wraps first.
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  // Where the next character goes: after one in the last column, the start
  // of the next row.
  int next_row() const { return wrap_pending_ ? row_ + 1 : row_; }
  int next_column() const { return wrap_pending_ ? 0 : column_; }
  // The rightmost column that a character was written in, -1 for none.
  int widest_column() const { return widest_column_; }

 private:
  void print(char32_t c);
  void escape(std::string_view parameters, char final_byte);
  void open_cursor_row();
  char32_t* cells_of(int r) {
    return cells_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_);
  }

  int width_ = 80;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  int widest_column_ = -1;
  std::vector<char32_t> cells_;  // row_count() rows of width_ cells
  std::vector<int> extents_;     // of each row: cells up to the last one written
};

// `output` as a terminal `width` columns wide shows it.
VirtualTerminal render(std::string_view output, int width = 80);

// The rows of `output` joined with "\n", for comparing whole screens: the
// last row is the one the cursor stands on.
std::string screen_text(std::string_view output, int width = 80);

// Expected rows in the same form.
std::string rows(std::initializer_list<std::string> lines);

// `text` with the location of every run-time error message blotted out:
// "Runtime error 106 at 1A2B:0033." becomes "Runtime error 106 at
// ####:####.". A location that is not two groups of four upper-case
// hexadecimal digits stays as it is, and the comparison then fails.
std::string without_location(std::string_view text);

// A program's text (its CP866 bytes) in UTF-8, as a screen's row shows it:
// the screens that the tests expect take a program's own texts.
std::string shown(std::string_view cp866);

// Values right-aligned in 8-character fields, as one row shows them.
std::string fields(const std::vector<int>& values);

}  // namespace console::testing
