// The key decoder and the line editor, key by key.
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// A line editor echoing as on a terminal that moves its cursor, into a
// display that keeps what it was sent.
struct Editing {
  explicit Editing(bool terminal_keys, Echo echo = Echo::immediate)
      : editor(screen, echo, terminal_keys) {
    screen.start(display, Screen::Output::terminal);
  }
  struct Kept final : Display {
    std::string bytes;
    bool write(std::string_view more) override {
      bytes += more;
      return true;
    }
  } display;
  Screen screen;
  LineEditor editor;
  std::string echo() {
    screen.flush();
    return std::exchange(display.bytes, {});
  }
};

using Outcome = std::optional<ReadOutcome>;

TEST(LineEditor, KeepsAtMost126CharactersAndErasesTheLast) {
  Editing e(false);
  EXPECT_EQ(e.editor.apply({KeyKind::backspace}), Outcome{});
  EXPECT_EQ(e.echo(), "");  // nothing to erase
  for (int i = 0; i < 126; ++i) ASSERT_EQ(e.editor.apply({KeyKind::character, 'x'}), Outcome{});
  e.echo();
  EXPECT_EQ(e.editor.apply({KeyKind::character, 'y'}), Outcome{});
  EXPECT_EQ(e.echo(), "");  // a full line ignores further keys
  EXPECT_EQ(e.editor.text(), std::string(126, 'x'));
  e.editor.apply({KeyKind::backspace});
  EXPECT_EQ(e.echo(), "\r\x1b[45C\x1b[K");  // back onto the 126th, on the second row
  e.editor.apply({KeyKind::character, 'y'});
  EXPECT_EQ(e.echo(), "y");
  EXPECT_EQ(e.editor.text(), std::string(125, 'x') + "y");
  EXPECT_EQ(e.editor.apply({KeyKind::enter}), Outcome{ReadOutcome::ready});
  EXPECT_EQ(e.echo(), "\n");
}

TEST(LineEditor, CtrlCStopsTheLineAndShowsWhatTheEchoHeldBack) {
  Editing e(false, Echo::whole_line);
  e.editor.apply({KeyKind::character, '1'});
  e.editor.apply({KeyKind::character, '\t'});
  EXPECT_EQ(e.echo(), "");  // a pipe's echo waits for the end of the line
  EXPECT_EQ(e.editor.apply({KeyKind::interrupt}), Outcome{ReadOutcome::interrupted});
  EXPECT_EQ(e.echo(), "1 ");  // a tab shows as one blank
}

TEST(LineEditor, CtrlDEndsInputOnlyOnAnEmptyTerminalLine) {
  Editing pipe(false);
  EXPECT_EQ(pipe.editor.apply({KeyKind::end_of_text}), Outcome{});
  Editing terminal(true);
  EXPECT_EQ(terminal.editor.apply({KeyKind::end_of_text}), Outcome{ReadOutcome::ended});
  terminal.editor.apply({KeyKind::character, '1'});
  EXPECT_EQ(terminal.editor.apply({KeyKind::end_of_text}), Outcome{});
  EXPECT_EQ(terminal.echo(), "1");  // Ctrl-D shows nothing
}

}  // namespace
}  // namespace console
