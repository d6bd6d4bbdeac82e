// Checks of what a program wrote, shared by the fuzz targets: the pipe
// transcript as rows, and the rule by which the terminal output, rendered by
// the tests' virtual terminal, must agree with it. A failed check aborts with what
// was expected, for libFuzzer to keep the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/testing/virtual_terminal.h"

namespace fuzz_check {

[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
  if (!condition) fail(what);
}

inline constexpr int console_width = 80;

struct PipeRow {
  std::string_view bytes;  // UTF-8, without its "\n"
  int width;               // in characters
};

// Splits a pipe transcript into rows. Checks that it holds only "\n" and the
// UTF-8 of CP866 characters, that no row is wider than the console and that
// the last one, where the cursor stands, is narrower (a full row has moved on).
void split_pipe(std::string_view output, std::vector<PipeRow>& rows);

// The transcript as the program wrote it, without the line ends that the
// 80-column wrap put in: every row that is full continues on the next one.
void unwrap(const std::vector<PipeRow>& rows, std::string& text);

// The inverse: `text` as the console writes it to a pipe, with a line end
// after every character that fills the 80th column.
void wrap(std::string_view text, std::string& output);

// The rule between the two: the terminal shows the pipe's rows, each without
// trailing blanks (an erased character leaves a blank cell), and its cursor
// stands at the start of a row: the pipe's last one when that is empty, else
// the one below it (on a terminal every way out ends the row it stopped in;
// a transcript stays as the dialogue wrote it). Below the cursor the terminal may hold
// rows that show nothing: a character typed into the last column opens the
// next row at once (the console's own line end), and when it is erased the
// cursor goes back up but the opened row stays on a real terminal. The pipe
// never writes that row, since its echo goes out only as finally edited.
void compare(const console::testing::VirtualTerminal& terminal, const std::vector<PipeRow>& pipe);

// The end of a run-time error message: "SSSS:OOOO." in upper-case
// hexadecimal and the line end.
bool is_error_location(std::string_view text);

// Decodes the well-formed UTF-8 sequence at text[pos] and advances; fails
// on anything but a CP866 character. ASCII, most of what the programs write,
// takes the inline path.
char32_t next_multibyte_char(std::string_view text, std::size_t& pos);
inline char32_t next_char(std::string_view text, std::size_t& pos) {
  const auto byte = static_cast<unsigned char>(text[pos]);
  if (byte < 0x80) {
    ++pos;
    return byte;
  }
  return next_multibyte_char(text, pos);
}

}  // namespace fuzz_check
