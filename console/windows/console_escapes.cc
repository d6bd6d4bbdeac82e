// The screen's escape sequences played on a console as its own cursor and
// fill operations.
#include "console_escapes.h"

namespace console {

void play_escapes(std::string_view bytes, std::string& carry, CursorConsole& console) {
  std::string joined;
  if (!carry.empty()) {
    joined = std::move(carry) + std::string(bytes);
    carry.clear();
    bytes = joined;
  }
  while (!bytes.empty()) {
    const std::size_t escape = bytes.find('\x1b');
    if (escape != 0) {
      console.text(bytes.substr(0, escape));
      if (escape == std::string_view::npos) return;
      bytes.remove_prefix(escape);
    }
    // ESC [ digits final
    std::size_t end = 2;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end >= bytes.size()) {
      carry = bytes;
      return;
    }
    int n = 0;
    for (std::size_t i = 2; i < end; ++i) n = n * 10 + (bytes[i] - '0');
    const bool given = end > 2;
    switch (bytes[end]) {
      case 'A':
        console.up(given ? n : 1);
        break;
      case 'C':
        console.right(given ? n : 1);
        break;
      case 'K':
        console.clear_to_row_end();
        break;
      case 'J':
        if (n == 2) {
          console.clear_all();
        } else {
          console.clear_to_screen_end();
        }
        break;
      default:  // H: the home that ESC [ 2 J brings too
        break;
    }
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace console
