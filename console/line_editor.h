// The line being typed, as a plain value: what each key does to it, so that
// the caller can echo it.
#pragma once

#include <cstddef>
#include <string>

#include "console/key_decoder.h"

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

}  // namespace console
