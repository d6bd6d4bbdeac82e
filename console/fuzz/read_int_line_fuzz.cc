// Fuzz target for the keyboard: any byte stream typed at the count prompt.
//
// The input's first byte picks how the keyboard is attached (bit 0: a
// terminal, so Ctrl-D ends the input; bits 1-3: how many bytes one read
// delivers); the rest is what arrives on standard input. Each input runs the
// dialogue "read_int_line, write the number, read_line" through the whole
// console three times: on a pipe, on a pipe read 4096 bytes at a time, and on
// a terminal. It must end in one of three ways only: a number (then status 0),
// the run-time error 106, or Ctrl-C (status 255). What the pipe shows must be
// exactly what a plain reading of the keys predicts, whatever the read size,
// and the terminal must show the same rows at 80 and 120 columns (rows that a
// wrap opened below the cursor may stay empty there). No line ever keeps more
// than 126 characters.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp866.h"
#include "console/line_editor.h"
#include "console/number.h"
#include "console/screen.h"
#include "console/testing/scripted_host.h"
#include "console/testing/virtual_screen.h"
#include "console/utf8.h"

namespace {

using console::Edit;
using console::Key;
using console::KeyKind;
using console::LineEditor;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

void check(bool condition, const char* what) {
  if (!condition) fail(what);
}

// The dialogue under test.
std::optional<std::int32_t> number_read;

void count_dialogue() {
  number_read = console::read_int_line();
  console::write_int(*number_read, 0);
  console::write_line();
  console::read_line();
}

// What the dialogue must do, worked out from the keys alone.
struct Expected {
  int status = 0;
  std::optional<std::int32_t> number;
  std::string output;  // on a pipe; a run-time error stands as its first 21 bytes
};

constexpr std::string_view error_106 = "Runtime error 106 at ";
constexpr std::size_t longest_line = 126;

// A logical row of text as the 80-column console breaks it: every 80
// characters a line end, and one more at its end.
void add_row(std::string& output, std::string_view cp866_text) {
  for (std::size_t start = 0; start < cp866_text.size(); start += console::Screen::width) {
    output += console::utf8_of_text(cp866_text.substr(start, console::Screen::width));
    if (start + console::Screen::width <= cp866_text.size()) output += '\n';
  }
  output += '\n';
}

class KeyReader {
 public:
  KeyReader(std::string_view bytes, bool terminal) : terminal_(terminal) {
    console::KeyDecoder decoder;
    for (const char byte : bytes) {
      for (const Key key : decoder.feed(static_cast<unsigned char>(byte))) keys_.push_back(key);
    }
    for (const Key key : decoder.finish()) keys_.push_back(key);
  }

  enum class Outcome { line, end, interrupt };

  // One line through the editor; its pipe echo goes to `output`.
  Outcome read_line(std::string& line, std::string& output) {
    LineEditor editor;
    for (;;) {
      Key key{KeyKind::enter};
      if (next_ < keys_.size()) {
        key = keys_[next_++];
      } else if (editor.kept.empty()) {
        return Outcome::end;
      }
      const Edit edit = editor.apply(key, terminal_);
      check(editor.kept.size() <= longest_line, "a line keeps at most 126 characters");
      std::string echo = editor.kept;
      for (char& ch : echo) ch = ch == '\t' ? ' ' : ch;
      switch (edit) {
        case Edit::none:
        case Edit::kept:
        case Edit::erased:
          break;
        case Edit::line_ended:
          add_row(output, echo);
          line = editor.kept;
          return Outcome::line;
        case Edit::input_ended:
          next_ = keys_.size();  // nothing more is read
          return Outcome::end;
        case Edit::interrupted:
          add_row(output, echo + "^C");
          return Outcome::interrupt;
      }
    }
  }

 private:
  bool terminal_;
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

Expected expected_run(std::string_view bytes, bool terminal) {
  KeyReader reader(bytes, terminal);
  Expected expected;
  std::string line;
  for (;;) {
    const auto outcome = reader.read_line(line, expected.output);
    if (outcome == KeyReader::Outcome::interrupt) {
      expected.status = 255;
      return expected;
    }
    const std::string_view word =
        outcome == KeyReader::Outcome::line ? console::first_word(line) : "";
    if (outcome == KeyReader::Outcome::line && word.empty()) continue;
    expected.number = console::parse_int(word);
    if (!expected.number) {
      expected.status = 106;
      expected.output += error_106;
      return expected;
    }
    break;
  }
  add_row(expected.output, std::to_string(*expected.number));
  if (reader.read_line(line, expected.output) == KeyReader::Outcome::interrupt) {
    expected.status = 255;
  }
  return expected;
}

struct Run {
  int status;
  std::optional<std::int32_t> number;
  std::string output;
};

Run run(std::string_view bytes, bool terminal_in, bool terminal_out, std::size_t read_size) {
  console::testing::ScriptedHost host;
  host.input = std::string(bytes);
  host.read_size = read_size;
  host.terminal_in = terminal_in;
  host.terminal_out = terminal_out;
  number_read.reset();
  const auto result = console::testing::run_scripted(host, count_dialogue);
  return {result.status, result.status == 106 ? std::nullopt : number_read, result.output};
}

// The rows of a screen with trailing blanks removed: an erased character
// leaves a blank cell on a terminal. The rows below the cursor are dropped
// when they hold nothing: a character typed into the last column opens the
// next row at once (the console's line end), and erasing it moves the cursor
// back up, but a real terminal keeps the opened row. A pipe transcript never
// writes that row, since its echo goes out only as finally edited. A row
// below the cursor that shows anything stays and fails the comparison.
std::string trimmed_rows(std::string_view output, int width) {
  const console::testing::Screen screen = console::testing::render(output, width);
  std::vector<std::string_view> rows;
  for (const std::string& row : screen.rows) {
    std::string_view trimmed = row;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    rows.push_back(trimmed);
  }
  while (rows.size() > static_cast<std::size_t>(screen.cursor_row) + 1 && rows.back().empty()) {
    rows.pop_back();
  }
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += '\n';
    text += rows[i];
  }
  return text;
}

bool is_upper_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool is_location(std::string_view text) {
  // SSSS:OOOO in upper-case hexadecimal, then "." and the line end.
  if (text.size() != 11 || text[4] != ':' || text.substr(9) != ".\n") return false;
  for (std::size_t i = 0; i < 9; ++i) {
    if (i != 4 && !is_upper_hex(text[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::size_t read_sizes[] = {1, 2, 3, 7, 16, 100, 4096, 4096};
  const bool terminal_in = (data[0] & 1) != 0;
  const std::size_t read_size = read_sizes[(data[0] >> 1) & 7];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Expected expected = expected_run(bytes, terminal_in);
  const Run piped = run(bytes, terminal_in, false, read_size);
  check(piped.status == expected.status, "status as the keys predict");
  check(piped.number == expected.number, "number as the keys predict");
  if (expected.status == 106) {
    const std::string_view out = piped.output;
    check(out.substr(0, expected.output.size()) == expected.output, "pipe output before error 106");
    check(is_location(out.substr(expected.output.size())), "error 106 ends with its location");
  } else {
    check(piped.output == expected.output, "pipe output as the keys predict");
  }

  const Run whole_reads = run(bytes, terminal_in, false, 4096);
  check(whole_reads.status == piped.status && whole_reads.output == piped.output,
        "the read size changes nothing");

  const Run on_terminal = run(bytes, terminal_in, true, read_size);
  check(on_terminal.status == piped.status && on_terminal.number == piped.number,
        "a terminal ends as a pipe does");
  const std::string screen = trimmed_rows(on_terminal.output, 80);
  check(screen == trimmed_rows(piped.output, 80),
        "a terminal shows what the pipe transcript shows");
  check(screen == trimmed_rows(on_terminal.output, 120), "120 columns show the rows of 80");
  return 0;
}
