// A small terminal emulator for tests: renders what a program wrote (UTF-8,
// with the few control and escape sequences the console uses) the way a
// terminal of the given width shows it. Rows are unlimited, so nothing
// scrolls away.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace console::testing {

struct Screen {
  std::vector<std::string> rows;  // UTF-8; a row ends at its last written cell
  int cursor_row = 0;
  int cursor_column = 0;
  // Where the next character goes: after one in the last column, the start
  // of the next row.
  int next_row = 0;
  int next_column = 0;
};

// Like a terminal: a character in the last column leaves the cursor there
// until the next character, which wraps first. "\n" also returns the carriage.
Screen render(std::string_view output, int width = 80);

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

// Values right-aligned in 8-character fields, as one row shows them.
std::string fields(const std::vector<int>& values);

}  // namespace console::testing
