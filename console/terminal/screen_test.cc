// The screen on its own, against a plain byte sink: no host, no keyboard.
#include "console/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/cp866.h"
#include "console/testing/virtual_terminal.h"

namespace console {
namespace {

using namespace console::literals;

struct Sink final : Display {
  std::string bytes;
  int writes = 0;
  std::size_t fail_at = std::string::npos;  // writes fail once this many bytes are out
  int width = 80;
  bool write(std::string_view more) override {
    if (bytes.size() + more.size() > fail_at) return false;
    bytes += more;
    ++writes;
    return true;
  }
  bool resume = false;  // the next flush comes after a stop and a resume
  int terminal_width() override { return width; }
  bool resumed() override { return std::exchange(resume, false); }
  // A stop (Ctrl-Z, then fg) once this many bytes are out, in the middle of
  // a write; the shell writes `shell` meanwhile.
  std::size_t stop_at = std::string::npos;
  std::string shell;
  bool write_until_stopped(std::string_view more, std::size_t& written) override {
    written = more.size();
    if (stop_at == std::string::npos || bytes.size() + more.size() <= stop_at) return write(more);
    written = stop_at - std::min(stop_at, bytes.size());
    bytes.append(more.substr(0, written)).append(shell);
    stop_at = std::string::npos;
    resume = true;
    return true;
  }
};

// A screen that has started on its own sink, in a pipe or on a terminal.
struct ScreenOn {
  explicit ScreenOn(bool terminal)
      : ScreenOn(terminal ? Screen::Output::terminal : Screen::Output::pipe) {}
  explicit ScreenOn(Screen::Output output) { screen.start(sink, output); }
  std::string out() {
    screen.flush();
    EXPECT_FALSE(screen.failed());
    return sink.bytes;
  }
  Sink sink;
  Screen screen;
};

// The field of every value in every width the programs use, and beyond,
// through the fast path and the general one alike, starting at every column
// where the field fits the row and where it does not.
TEST(Screen, FieldsAreRightAlignedAndWrapAtColumn80) {
  for (const int start : {0, 71, 72, 73, 79}) {
    for (const std::int32_t value : {0, 7, 42, 99, 100, -5, 123456789, -2147483647 - 1}) {
      for (const int width : {0, 1, 2, 8, 12, 20}) {
        ScreenOn on(false);
        on.screen.put(std::string(static_cast<std::size_t>(start), '.'));
        on.screen.put_field(value, width);
        std::string field = std::to_string(value);
        if (static_cast<int>(field.size()) < width) {
          field.insert(0, static_cast<std::size_t>(width) - field.size(), ' ');
        }
        std::string expected = std::string(static_cast<std::size_t>(start), '.') + field;
        for (std::size_t end = 80; end <= expected.size(); end += 81) expected.insert(end, "\n");
        EXPECT_EQ(on.out(), expected) << start << " " << value << " " << width;
      }
    }
  }
}

TEST(Screen, TextIsUtf8AndARowEndsAtOnceWhenFull) {
  ScreenOn on(false);
  on.screen.put("Ёж"_cp866);
  on.screen.put(std::string(78, '-'));
  EXPECT_TRUE(on.screen.at_row_start());
  on.screen.line_end();  // after a full row: an empty one
  EXPECT_EQ(on.out(), "Ёж" + std::string(78, '-') + "\n\n");
}

TEST(Screen, TerminalRowsEndWithLfAndClearing) {
  ScreenOn on(true);
  on.screen.put("a");
  on.screen.clear();
  on.screen.put("b");
  on.screen.line_end();
  EXPECT_EQ(on.out(), "a\x1b[H\x1b[2Jb\n");
  ScreenOn pipe(false);
  pipe.screen.clear();
  EXPECT_EQ(pipe.out(), "");  // a transcript holds no escape sequence
}

// Erasing the last character moves the cursor back onto it and clears the
// rest of that terminal row, nothing more: across the line end after the
// 80th column and a narrower terminal's own fold too.
TEST(Screen, EraseLastTouchesOnlyTheErasedPlace) {
  const struct {
    int width;
    std::string_view erase;  // what the screen writes for the erase
  } cases[] = {{80, "\x1b[1A\r\x1b[79C\x1b[K"},
               {120, "\x1b[1A\r\x1b[79C\x1b[K"},
               {60, "\x1b[1A\r\x1b[19C\x1b[K"},
               {40, "\x1b[1A\r\x1b[39C\x1b[K"}};
  for (const auto& c : cases) {
    ScreenOn on(true);
    on.sink.width = c.width;
    on.screen.put(std::string(79, '>'));
    on.screen.put("1");  // the 80th: the row ends
    const std::size_t before = on.out().size();
    on.screen.erase_last();
    EXPECT_EQ(on.out().substr(before), c.erase) << c.width;
    on.screen.put("7");
    on.screen.put("8");
    on.screen.erase_last();
    EXPECT_EQ(testing::screen_text(on.out(), c.width),
              testing::screen_text(std::string(79, '>') + "7\n", c.width))
        << c.width;
  }
  ScreenOn pipe(false);
  pipe.screen.put("1");
  pipe.screen.erase_last();  // a pipe shows no erase: the line editor writes the line as edited
  EXPECT_EQ(pipe.out(), "1");
}

// A terminal that cannot move its cursor gets no escape sequence: clearing
// writes nothing, a line end is LF, and a resume draws the row again below;
// one that moves it draws the row again in place.
TEST(Screen, APlainTerminalGetsNoEscapeSequence) {
  ScreenOn on(Screen::Output::plain_terminal);
  on.screen.clear();
  on.screen.put("ab");
  on.screen.erase_last();
  on.screen.line_end();
  on.screen.put("cd");
  on.out();
  on.sink.resume = true;
  on.screen.put("e");
  EXPECT_EQ(on.out(), "ab\ncd\ncde");
  ScreenOn moving(true);
  moving.screen.put("cd");
  moving.out();
  moving.sink.resume = true;
  moving.screen.put("e");
  EXPECT_EQ(moving.out(), "cd\r\x1b[Jcde");
}

// Stopped at any byte of a trace of lists (rows of values, an empty row
// between two lists) and brought back: the shell's lines stand below the
// rows shown so far, the last maybe cut short; below them the trace goes
// on with the row it was writing drawn again whole, or the next one, and
// no row of its own is added or split. Whether the row began in the write
// that the stop cut or in one before.
TEST(Screen, AStopInTheMiddleOfAWriteGoesOnWithTheRowWhole) {
  const std::vector<int> lists = {25, 30, 10, 12};
  std::vector<std::string> expected;  // the trace's rows
  std::size_t length = 0;             // and its bytes
  auto trace = [&](Screen& screen, int flush_every) {
    int put = 0;
    for (std::size_t list = 0; list < lists.size(); ++list) {
      if (list > 0) screen.line_end();
      for (int i = 0; i < lists[list]; ++i) {
        screen.put_field(100 * static_cast<int>(list) + i, 8);
        if (++put % flush_every == 0) screen.flush();
      }
      if (!screen.at_row_start()) screen.line_end();
    }
    screen.flush();
  };
  {
    ScreenOn pipe(false);
    trace(pipe.screen, 1000);
    std::string_view all = pipe.sink.bytes;
    length = all.size();
    for (std::size_t end = all.find('\n'); end != std::string_view::npos; end = all.find('\n')) {
      expected.emplace_back(all.substr(0, end));
      all.remove_prefix(end + 1);
    }
  }
  const std::string stopped = "[1]+  Stopped";
  for (const int flush_every : {1000, 3}) {
    for (std::size_t stop = 0; stop < length; ++stop) {
      ScreenOn on(true);
      on.sink.stop_at = stop;
      on.sink.shell = "\n" + stopped + "\n$ fg\nprog\n";  // as bash writes them
      trace(on.screen, flush_every);
      ASSERT_EQ(on.sink.stop_at, std::string::npos) << stop << ": no stop came";
      const auto rows = testing::render(on.sink.bytes).rows();
      const auto note =
          static_cast<std::size_t>(std::find(rows.begin(), rows.end(), stopped) - rows.begin());
      ASSERT_TRUE(note >= 1 && note + 2 < rows.size() && rows[note + 2] == "prog") << stop;
      // Before the note: the rows so far, the last maybe cut short.
      const std::string& last = rows[note - 1];
      for (std::size_t r = 0; r + 1 < note; ++r) ASSERT_EQ(rows[r], expected[r]) << stop;
      ASSERT_TRUE(expected[note - 1].starts_with(last)) << stop << ": " << last;
      // After it: the rest of the trace from that row (drawn again) or from
      // the next, once that row was whole.
      std::vector<std::string> after(rows.begin() + static_cast<std::ptrdiff_t>(note) + 3,
                                     rows.end());
      if (!after.empty() && after.back().empty())
        after.pop_back();  // where the cursor stands at the end
      ASSERT_LE(after.size(), expected.size()) << stop;
      const std::size_t from = expected.size() - after.size();
      ASSERT_TRUE(from + 1 == note || (from == note && last == expected[note - 1]))
          << stop << ": from row " << from;
      ASSERT_EQ(after, std::vector<std::string>(
                           expected.begin() + static_cast<std::ptrdiff_t>(from), expected.end()))
          << stop;
    }
  }
}

// A failed write is reported to the caller, and later output is dropped.
TEST(Screen, AFailedWriteIsReportedAndNothingMoreIsWritten) {
  ScreenOn on(false);
  on.sink.fail_at = 3;
  on.screen.put("abcd");
  on.screen.flush();
  EXPECT_TRUE(on.screen.failed());
  on.sink.fail_at = std::string::npos;
  on.screen.put("e");
  on.screen.flush();
  EXPECT_TRUE(on.screen.failed());
  EXPECT_EQ(on.sink.bytes, "");
}

TEST(Screen, ABufferThatFillsIsWrittenAndNothingIsLost) {
  ScreenOn on(false);
  const std::string row = std::string(79, 'x');
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    on.screen.put(row);
    on.screen.line_end();
    expected += row + "\n";
  }
  EXPECT_EQ(on.out(), expected);
  EXPECT_GT(on.sink.writes, 1);
}

}  // namespace
}  // namespace console
