// Checks of what a program wrote, shared by the fuzz targets: the pipe
// transcript as rows, the terminal output rendered as a terminal shows it,
// and the rule by which the two must agree. A failed check aborts with what
// was expected, for libFuzzer to keep the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// A terminal of some width with unlimited rows, as much of one as the
// console uses: printable characters, CR, LF, BS and ESC [ n A, n G, H, J, 2J.
// A character in the last column leaves the cursor there until the next one,
// which wraps first.
class Terminal {
 public:
  // Renders `output` from an empty screen; checks that it holds only what the
  // console writes and nothing beyond the 80th column.
  void render(std::string_view output, int width);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  int row_count() const { return rows_; }
  // Row `r` without its trailing blanks.
  std::u32string_view row(int r) const;

 private:
  void print(char32_t c);
  void escape(std::string_view parameters, char final_byte);
  void open_row(int r) {
    if (r >= rows_) add_rows(r);
  }
  void add_rows(int r);

  int width_ = console_width;
  int rows_ = 0;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  std::vector<char32_t> cells_;  // rows_ rows of width_ cells, blank when never written
};

// The rule between the two: the terminal shows the pipe's rows, each without
// trailing blanks (an erased character leaves a blank cell), and its cursor
// stands at the start of a row: the pipe's last one when that is empty, else
// the one below it (on a terminal every way out ends the row it stopped in;
// a transcript stays as the dialogue wrote it). Below the cursor the terminal may hold
// rows that show nothing: a character typed into the last column opens the
// next row at once (the console's own line end), and when it is erased the
// cursor goes back up but the opened row stays on a real terminal. The pipe
// never writes that row, since its echo goes out only as finally edited.
void compare(const Terminal& terminal, const std::vector<PipeRow>& pipe);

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
