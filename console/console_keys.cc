/*
 * Turns key events into terminal-style bytes: UTF-8 for characters, '\r' for Enter, '\b' for
 * Backspace. Two things carry over between calls: a Ctrl-Z held until the next key shows whether
 * it is Enter, and the first half of a surrogate pair.
 */
#include "console/console_keys.h"

#include <utility>

namespace console {

namespace {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char16_t ctrl_z = 0x1A;

}  // namespace

void ConsoleKeys::add(const ConsoleKey& key, std::string& out) {
  // Returning before ctrl_z_ is cleared lets a modifier come between Ctrl-Z and Enter.
  if (key.modifier) return;  // Shift or Ctrl on its way to a key
  const bool ctrl_z_before = std::exchange(ctrl_z_, false);
  switch (key.kind) {
    case ConsoleKey::Kind::enter:
      // Ctrl-Z before any other key has no effect.
      if (ctrl_z_before) out += '\x04';
      out += '\r';
      return;
    case ConsoleKey::Kind::backspace:
      out += '\b';
      return;
    case ConsoleKey::Kind::other:
      break;
  }
  const char16_t unit = key.unit;
  if (unit == 0) return;
  if (unit == ctrl_z) {
    ctrl_z_ = true;
    return;
  }
  if (unit >= 0xD800 && unit < 0xDC00) {
    high_surrogate_ = unit;
    return;
  }
  char32_t code_point = unit;
  if (unit >= 0xDC00 && unit < 0xE000) {
    if (high_surrogate_ == 0) return;  // half a character
    // Each half carries ten bits: 0xD83D, 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    code_point = 0x10000 + ((char32_t{high_surrogate_} - 0xD800) << 10) + (unit - 0xDC00u);
  }
  high_surrogate_ = 0;
  append_utf8(out, code_point);
}

}  // namespace console
