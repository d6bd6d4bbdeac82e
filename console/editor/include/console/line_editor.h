// The line being typed: what each key does to it and to its echo, and the
// reading of a whole line from the keyboard. The line editor is the one
// owner of the line and of its echo.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "console/host.h"
#include "console/key_decoder.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace console {

// Who shows the line as it is typed.
enum class Echo {
  immediate,   // the program, key by key, Backspace included (a terminal that moves its cursor)
  whole_line,  // the program, the line as finally edited once it ends (a pipe, or a
               // terminal that cannot move its cursor, reading a pipe)
  terminal,    // the terminal's own line editing, which also ended the line
};

class LineEditor {
 public:
  static constexpr std::size_t max_length = 126;

  // The echo goes to `screen` as `echo` says; `terminal_keys` tells whether
  // Ctrl-D on an empty line is end of input (it is only on a terminal).
  LineEditor(Screen& screen, Echo echo, bool terminal_keys)
      : screen_(screen), echo_(echo), terminal_keys_(terminal_keys) {}

  // Applies one key to the line and shows what it did. Empty while the line
  // goes on; ready once Enter ended it, ended for end of input on an empty
  // line, interrupted for Ctrl-C.
  std::optional<ReadOutcome> apply(Key key);
  // The input ended within the line: it ends as with Enter, but a terminal
  // that shows the line itself has shown no line end for it.
  void end_with_input();
  // The line stops short (Ctrl-C, a failed read): whatever is echoed only
  // at the end is shown as typed so far.
  void stop_short();

  // CP866 characters of the line so far, tabs included.
  const std::string& text() const { return text_; }
  std::string take_text() { return std::move(text_); }

 private:
  void end_line(bool shown_by_terminal);

  Screen& screen_;
  Echo echo_;
  bool terminal_keys_;
  std::string text_;
};

// A line as read: its text when the outcome is ready.
struct LineRead {
  ReadOutcome outcome;  // never woken: the line editor then waits again
  std::string text;     // CP866, tabs included, without its Enter
};

// Reads one line, typed and edited up to its Enter, and echoes it as `echo`
// says; input that ends within a line ends that line as Enter would. All
// waiting output is written before every wait for a key.
LineRead edit_line(Keyboard& keyboard, Screen& screen, Echo echo, bool terminal_keys);

}  // namespace console
