// A console's key events as a terminal's bytes: Enter, Backspace,
// characters beyond U+FFFF, keys without a character and Ctrl-Z.
#include "console_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

using Kind = ConsoleKey::Kind;

ConsoleKey typed(char16_t unit) {
  return {Kind::other, unit};
}
const ConsoleKey enter{Kind::enter, u'\r'};
const ConsoleKey backspace{Kind::backspace, u'\b'};
const ConsoleKey shift{Kind::other, 0, true};
const ConsoleKey arrow{Kind::other, 0};
const ConsoleKey ctrl_z = typed(0x1A);

// A console's keys become the bytes a POSIX terminal sends, so that the
// same decoder reads them.
TEST(ConsoleKeys, BecomeTheBytesOfATerminal) {
  const struct {
    const char* name;
    std::vector<ConsoleKey> keys;
    std::string bytes;
  } cases[] = {
      {"digits and Enter", {typed(u'1'), typed(u'2'), enter}, "12\r"},
      {"Backspace", {typed(u'7'), backspace}, "7\b"},
      {"Cyrillic", {typed(u'Ж'), typed(u'ё')}, "Жё"},
      {"beyond U+FFFF", {typed(0xD83D), typed(0xDE00)}, "\xF0\x9F\x98\x80"},
      {"half a character", {typed(0xDE00), typed(u'a')}, "a"},
      {"a pair, then half of another",
       {typed(0xD83D), typed(0xDE00), typed(0xDE01)},
       "\xF0\x9F\x98\x80"},
      {"the first half, a key, the second half", {typed(0xD83D), typed(u'a'), typed(0xDE00)}, "a"},
      {"the first half, Enter, the second half", {typed(0xD83D), enter, typed(0xDE00)}, "\r"},
      {"two first halves, one second",
       {typed(0xD83C), typed(0xD83D), typed(0xDE00)},
       "\xF0\x9F\x98\x80"},
      {"arrows and Shift", {arrow, shift, typed(u'A'), arrow}, "A"},
      {"Ctrl-Z then Enter", {ctrl_z, enter}, "\x04\r"},
      {"Ctrl-Z, Shift, Enter", {ctrl_z, shift, enter}, "\x04\r"},
      {"Ctrl-Z then a key", {ctrl_z, typed(u'5'), enter}, "5\r"},
      {"Ctrl-Z then an arrow", {ctrl_z, arrow, enter}, "\r"},
  };
  for (const auto& c : cases) {
    ConsoleKeys keys;
    std::string bytes;
    for (const ConsoleKey& key : c.keys) keys.add(key, bytes);
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace console
