// A console's key events as the bytes a terminal sends for the same keys.
#include "console_keys.h"

#include <utility>

#include "console/utf8.h"

namespace console {

namespace {

constexpr char16_t ctrl_z = 0x1A;

}  // namespace

void ConsoleKeys::add(const ConsoleKey& key, std::string& out) {
  if (key.modifier) return;  // Shift or Ctrl on its way to a key
  const bool ctrl_z_before = std::exchange(ctrl_z_, false);
  // The first half of a character beyond U+FFFF waits for its second half,
  // the very next key; any other key drops it.
  const char16_t high_surrogate = std::exchange(high_surrogate_, 0);
  switch (key.kind) {
    case ConsoleKey::Kind::enter:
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
    if (high_surrogate == 0) return;  // half a character
    code_point = 0x10000 + ((char32_t{high_surrogate} - 0xD800) << 10) + (unit - 0xDC00u);
  }
  const Utf8Char utf8 = utf8_of(code_point);
  out.append(utf8.bytes.data(), utf8.length);
}

}  // namespace console
