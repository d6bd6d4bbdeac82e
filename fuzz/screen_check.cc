// The checks of the pipe transcript and of the rule it shares with the
// terminal's screen.
#include "fuzz/screen_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fuzz/reference_keys.h"

namespace fuzz_check {

void fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// Leads outside 0xC2 to 0xEF leave extra at 0 and fail at once, as no CP866 character needs four
// bytes.
char32_t next_multibyte_char(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  const int extra = lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : 0;
  check(extra > 0, "UTF-8 of a CP866 character");
  char32_t c = lead & (extra == 1 ? 0x1Fu : 0x0Fu);
  for (int i = 0; i < extra; ++i) {
    check(pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80,
          "UTF-8 of a CP866 character");
    c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
  }
  // The lower bound refuses overlong three-byte forms, which would otherwise pass as a shorter
  // character.
  check(fuzz_reference::is_cp866_char(c) && (extra == 1 ? c >= 0x80 : c >= 0x800),
        "UTF-8 of a CP866 character");
  return c;
}

bool is_error_location(std::string_view text) {
  const auto is_upper_hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  // The size is tested first, so the fixed positions below exist: four digits, ':', four digits,
  // then ".\n", as in "12AB:00FF.\n".
  if (text.size() != 11 || text[4] != ':' || text.substr(9) != ".\n") return false;
  for (std::size_t i = 0; i < 9; ++i) {
    if (i != 4 && !is_upper_hex(text[i])) return false;
  }
  return true;
}

void split_pipe(std::string_view output, std::vector<PipeRow>& rows) {
  rows.clear();
  std::size_t start = 0;
  int width = 0;
  for (std::size_t pos = 0; pos < output.size();) {
    if (output[pos] == '\n') {
      // The rows are views into output, which must stay alive and unchanged while they are used.
      rows.push_back({output.substr(start, pos - start), width});
      start = ++pos;
      width = 0;
      continue;
    }
    const char32_t c = next_char(output, pos);
    check(c >= 0x20 && c != 0x7F, "a pipe transcript holds no control byte but LF");
    ++width;
    check(width <= console_width, "no row wider than 80 columns");
  }
  // Pushed even when empty, so there is at least one row, and "ab\n" gives "ab" and an empty one.
  rows.push_back({output.substr(start), width});
  check(width < console_width, "a full row moves the cursor on");
}

void unwrap(const std::vector<PipeRow>& rows, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += rows[i].bytes;
    // A full row gets no line end because wrap put that one in. A line of exactly 80 characters
    // keeps its own, which wrap's output holds as an empty row after the full one.
    if (i + 1 < rows.size() && rows[i].width < console_width) text += '\n';
  }
}

void wrap(std::string_view text, std::string& output) {
  output.clear();
  int column = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (text[pos] == '\n') {
      ++pos;
      column = 0;
    } else {
      // Moves pos past the whole character, so a column counts characters and a sequence is never
      // split.
      next_char(text, pos);
      ++column;
    }
    output += text.substr(start, pos - start);
    // The line end goes out as soon as the column fills, even if the text stops there or its own
    // "\n" follows.
    if (column == console_width) {
      output += '\n';
      column = 0;
    }
  }
}

void compare(const console::testing::VirtualTerminal& terminal, const std::vector<PipeRow>& pipe) {
  check(terminal.widest_column() < console_width, "nothing beyond the 80th column");
  const int last_row = static_cast<int>(pipe.size()) - 1;
  // Needs at least one row, which split_pipe guarantees. For "12\n" the last row is the empty row
  // 1 and the cursor stands there; for "12" the last row is 0 and the cursor stands in row 1.
  check(terminal.cursor_row() == (pipe.back().width == 0 ? last_row : last_row + 1),
        "the terminal's cursor stands at the start of the row after the pipe's text");
  check(terminal.cursor_column() == 0, "the terminal's cursor stands at the start of a row");
  for (int r = 0; r < terminal.row_count(); ++r) {
    std::u32string_view shown = terminal.row(r);
    while (!shown.empty() && shown.back() == U' ') shown.remove_suffix(1);
    if (r >= static_cast<int>(pipe.size())) {
      check(shown.empty(), "below the cursor only rows that show nothing");
      continue;
    }
    std::string_view piped = pipe[static_cast<std::size_t>(r)].bytes;
    while (!piped.empty() && piped.back() == ' ') piped.remove_suffix(1);
    std::size_t pos = 0;
    std::size_t column = 0;
    while (pos < piped.size()) {
      // The column is tested before shown is indexed; a terminal row that is too short fails here.
      check(column < shown.size() && next_char(piped, pos) == shown[column],
            "a terminal shows what the pipe transcript shows");
      ++column;
    }
    // Catches a terminal row that goes on after the pipe's text has ended.
    check(column == shown.size(), "a terminal shows what the pipe transcript shows");
  }
}

}  // namespace fuzz_check
