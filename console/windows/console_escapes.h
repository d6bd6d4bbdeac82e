// The few escape sequences that the screen writes on a terminal, for a
// console that does not take them itself (a Windows console that refuses
// virtual-terminal processing): output as text and cursor operations.
#pragma once

#include <string>
#include <string_view>

namespace console {

// What a console does, in its own terms.
class CursorConsole {
 public:
  virtual ~CursorConsole() = default;
  // Text with CR and LF in it, as UTF-8, at the cursor.
  virtual void text(std::string_view utf8) = 0;
  virtual void clear_all() = 0;            // ESC [ H ESC [ 2 J: blank, cursor home
  virtual void up(int rows) = 0;           // ESC [ n A
  virtual void right(int columns) = 0;     // ESC [ n C
  virtual void clear_to_row_end() = 0;     // ESC [ K
  virtual void clear_to_screen_end() = 0;  // ESC [ J
};

// Plays `bytes` on `console`: the text between the sequences as text, each
// sequence as its operation. ESC [ H alone is taken with the ESC [ 2 J that
// always follows it. A sequence cut off at the end of `bytes` is kept in
// `carry` for the next call.
void play_escapes(std::string_view bytes, std::string& carry, CursorConsole& console);

}  // namespace console
