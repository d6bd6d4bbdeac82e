// A console screen buffer written through the console API: text as UTF-16,
// and the screen's few escape sequences as the console's own cursor and fill
// operations, which every Windows console and Wine's act on.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace console {

// UTF-16 of UTF-8 text.
std::wstring utf16_of(std::string_view utf8);

class ConsoleOutput {
 public:
  explicit ConsoleOutput(HANDLE output) : output_(output) {}
  // Writes `bytes`, the screen's UTF-8 with its escape sequences; false if
  // the console refused the text.
  bool write(std::string_view bytes);
  // Columns of the screen buffer.
  int width() const;

 private:
  HANDLE output_;
  std::string escape_carry_;  // a sequence cut off at the end of a write
};

}  // namespace console
