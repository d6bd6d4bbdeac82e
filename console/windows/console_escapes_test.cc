// The screen's escape sequences as console operations, whole or cut
// across writes.
#include "console_escapes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace console {
namespace {

// The operations, written down in order.
struct Recorder final : CursorConsole {
  std::string log;
  void text(std::string_view utf8) override { log += "[" + std::string(utf8) + "]"; }
  void clear_all() override { log += "clear "; }
  void up(int rows) override { log += "up" + std::to_string(rows) + " "; }
  void right(int columns) override { log += "right" + std::to_string(columns) + " "; }
  void clear_to_row_end() override { log += "eol "; }
  void clear_to_screen_end() override { log += "eos "; }
};

// What the screen writes becomes the console's own operations, also when
// a write ends inside a sequence.
TEST(ConsoleEscapes, BecomeCursorOperations) {
  const struct {
    std::string_view first, second;
    std::string log;
  } cases[] = {
      {"\x1b[H\x1b[2JВв", "", "clear [Вв]"},
      {"12\r\x1b[1A\r\x1b[79C\x1b[K", "", "[12\r]up1 [\r]right79 eol "},
      {"\r\x1b[J"
       "ab\n",
       "", "[\r]eos [ab\n]"},
      {"x\x1b[1", "2Cy", "[x]right12 [y]"},
      {"\x1b", "[Kz", "eol [z]"},
      {"plain", " text", "[plain][ text]"},
  };
  for (const auto& c : cases) {
    Recorder console;
    std::string carry;
    play_escapes(c.first, carry, console);
    play_escapes(c.second, carry, console);
    EXPECT_EQ(console.log, c.log) << c.first;
    EXPECT_EQ(carry, "");
  }
}

}  // namespace
}  // namespace console
