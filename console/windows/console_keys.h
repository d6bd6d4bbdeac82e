// Key events of a console keyboard (a Windows console's) as the bytes that a
// POSIX terminal sends for the same keys, so that the key decoder and the
// line editor read the same input on either system.
#pragma once

#include <string>

namespace console {

// One key pressed, as the console reports it.
struct ConsoleKey {
  enum class Kind { enter, backspace, other };
  Kind kind = Kind::other;
  char16_t unit = 0;      // the UTF-16 unit that the key types; 0 for none
  bool modifier = false;  // Shift, Ctrl or Alt alone
};

class ConsoleKeys {
 public:
  // Appends the bytes of `key` to `out`: CR for Enter, BS for Backspace, the
  // UTF-8 of a character (a pair of surrogates joined first), nothing for a
  // key that types no character (arrows, function keys). Ctrl-Z then Enter
  // is end of input at a line's start, as Windows console programs take it:
  // it becomes Ctrl-D and CR, and the line editor decides; Ctrl-Z before any
  // other key is dropped.
  void add(const ConsoleKey& key, std::string& out);

 private:
  bool ctrl_z_ = false;          // Ctrl-Z was the last key
  char16_t high_surrogate_ = 0;  // the first half of a character beyond U+FFFF
};

}  // namespace console
