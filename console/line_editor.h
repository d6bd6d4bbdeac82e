// The line being typed: what each key does to it (a plain value), and the
// reading of a whole line from the keyboard with its echo on the screen.
// The line editor is the one owner of the line and of its echo.
#pragma once

#include <cstddef>
#include <string>

#include "console/key_decoder.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace console {

// What one key did to the line.
enum class Edit {
  none,         // ignored: line full, nothing to erase, or a control key
  kept,         // the key's character was appended
  erased,       // the last character was removed
  line_ended,   // Enter: the line is complete
  input_ended,  // end of input on an empty line
  interrupted,  // Ctrl-C
};

struct LineEditor {
  static constexpr std::size_t max_length = 126;

  std::string kept;  // CP866 characters of the line so far, tabs included

  // `terminal` tells whether Ctrl-D counts as end of input.
  Edit apply(Key key, bool terminal);
};

// Who shows the line as it is typed.
enum class Echo {
  immediate,   // the program, key by key, Backspace included (a terminal that moves its cursor)
  whole_line,  // the program, the line as finally edited once it ends (a pipe, or a
               // terminal that cannot move its cursor, reading a pipe)
  terminal,    // the terminal's own line editing, which also ended the line
};

struct LineRead {
  enum class Status {
    line,         // `text` holds the line, up to its Enter
    ended,        // the input ended before anything was typed on the line
    interrupted,  // Ctrl-C
    failed,       // the input cannot be read
  };
  Status status;
  std::string text;  // CP866, tabs included
};

// Reads one line, typed and edited up to its Enter, and echoes it as `echo`
// says; input that ends within a line ends that line as Enter would. All
// waiting output is written before every wait for a key. `terminal_keys`
// tells whether Ctrl-D on an empty line is end of input.
LineRead read_line(Keyboard& keyboard, Screen& screen, Echo echo, bool terminal_keys);

}  // namespace console
