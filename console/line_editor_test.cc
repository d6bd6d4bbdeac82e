#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Keys written as text: characters as themselves, other keys in brackets.
std::string keys_of(std::string_view bytes) {
  KeyDecoder decoder;
  std::string out;
  const auto emit = [&](Key key) {
    switch (key.kind) {
      case KeyKind::character:
        out += key.ch;
        break;
      case KeyKind::enter:
        out += "<E>";
        break;
      case KeyKind::backspace:
        out += "<B>";
        break;
      case KeyKind::interrupt:
        out += "<C>";
        break;
      case KeyKind::end_of_text:
        out += "<D>";
        break;
    }
  };
  for (char c : bytes) {
    for (const Key key : decoder.feed(static_cast<unsigned char>(c))) emit(key);
  }
  for (const Key key : decoder.finish()) emit(key);
  return out;
}

TEST(KeyDecoder, BytesBecomeKeys) {
  const struct {
    std::string_view bytes;
    std::string keys;
  } cases[] = {
      {"12 -3\t$f", "12 -3\t$f"},
      {"a\rb\nc\r\nd\n\re", "a<E>b<E>c<E>d<E><E>e"},  // CR LF is one line end, LF CR two
      {"\x08\x7F\x03\x04", "<B><B><C><D>"},
      {"\x01\x02\x07\x0B\x0C\x1F", ""},       // other control bytes are ignored
      {"\xD0\xA1\xD0\x9C", "\x91\x8C"},       // Cyrillic С М
      {"\xE2\x84\x96", "\xFC"},               // №
      {"\xE2\x82\xAC", "?"},                  // € has no CP866 form
      {"\xC3\xA4", "?"},                      // nor ä
      {"\xFF\x80\xC0\xAF", "????"},           // invalid leads and stray continuations
      {"\xD0\x35", "?5"},                     // a cut sequence, then the byte ('5') that cut it
      {"\xE0\x80\x80", "?"},                  // overlong
      {"\xED\xA0\x80", "?"},                  // surrogate
      {"\xC2\x85", "?"},                      // a control character in disguise
      {"7\xD0", "7?"},                        // cut short by the end of input
      {"1\x1B[A2\x1B[1;5C3\x1BOP4", "1234"},  // cursor and function keys are dropped
      {"\x1B\x35", "5"},                      // Alt+5 is 5
  };
  for (const auto& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << c.bytes;
}

TEST(LineEditor, KeepsAtMost126CharactersAndErasesTheLast) {
  LineEditor editor;
  EXPECT_EQ(editor.apply({KeyKind::backspace}, false), Edit::none);
  for (int i = 0; i < 126; ++i)
    ASSERT_EQ(editor.apply({KeyKind::character, 'x'}, false), Edit::kept);
  EXPECT_EQ(editor.apply({KeyKind::character, 'y'}, false), Edit::none);
  EXPECT_EQ(editor.kept, std::string(126, 'x'));
  EXPECT_EQ(editor.apply({KeyKind::backspace}, false), Edit::erased);
  EXPECT_EQ(editor.apply({KeyKind::character, 'y'}, false), Edit::kept);
  EXPECT_EQ(editor.kept, std::string(125, 'x') + "y");
  EXPECT_EQ(editor.apply({KeyKind::enter}, false), Edit::line_ended);
  EXPECT_EQ(editor.apply({KeyKind::interrupt}, false), Edit::interrupted);
}

TEST(LineEditor, CtrlDEndsInputOnlyOnAnEmptyTerminalLine) {
  LineEditor editor;
  EXPECT_EQ(editor.apply({KeyKind::end_of_text}, false), Edit::none);
  EXPECT_EQ(editor.apply({KeyKind::end_of_text}, true), Edit::input_ended);
  editor.apply({KeyKind::character, '1'}, true);
  EXPECT_EQ(editor.apply({KeyKind::end_of_text}, true), Edit::none);
}

}  // namespace
}  // namespace console
