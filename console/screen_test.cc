// The screen on its own, against a plain byte sink: no host, no keyboard.
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp866.h"
#include "console/testing/virtual_screen.h"

namespace console {
namespace {

using namespace console::literals;

struct Sink final : ByteSink {
  std::string bytes;
  int writes = 0;
  bool write(std::string_view more) override {
    bytes += more;
    ++writes;
    return true;
  }
};

// A screen that has started on its own sink, in a pipe or on a terminal.
struct ScreenOn {
  explicit ScreenOn(bool terminal) { screen.start(sink, terminal); }
  std::string out() {
    screen.flush();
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

// Values for put_fields_in_row, one at a time.
struct ValuesOf {
  std::vector<std::int32_t> values;
  std::size_t next = 0;
  bool empty() const { return next == values.size(); }
  std::int16_t take() { return static_cast<std::int16_t>(values[next++]); }
};

// A row at a time gives what a field at a time gives: from every kind of
// column, with a value that has no ready-made field at the start, inside
// and at the end of a whole row, with fields of other widths, and over
// more than a buffer's worth.
TEST(Screen, FieldsInRowsAreTheFieldsOneByOne) {
  std::vector<std::int32_t> long_run(10000);
  for (std::size_t i = 0; i < long_run.size(); ++i) {
    long_run[i] = static_cast<std::int32_t>(i * 7 % 100);
  }
  const std::vector<std::vector<std::int32_t>> runs = {
      {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
      {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
      {1, 2, 3, 4, 5, -1, 7, 8, 9, 10, 11, 12},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 32767, 11, 12},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -32768, 12},
      {0, 99, 0, 99},
      long_run,
  };
  for (const int start : {0, 8, 40, 72, 73, 79}) {
    for (const int width : {8, 4}) {
      for (const auto& run : runs) {
        ScreenOn by_rows(false);
        ScreenOn one_by_one(false);
        for (ScreenOn* on : {&by_rows, &one_by_one}) {
          on->screen.put(std::string(static_cast<std::size_t>(start), '.'));
        }
        ValuesOf values{run};
        while (!values.empty()) by_rows.screen.put_fields_in_row(values, width);
        for (const std::int32_t value : run) one_by_one.screen.put_field(value, width);
        EXPECT_EQ(by_rows.out(), one_by_one.out()) << start << " " << width << " " << run.size();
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

TEST(Screen, TerminalRowsEndWithCrLfAndClearing) {
  ScreenOn on(true);
  on.screen.put("a");
  on.screen.clear();
  on.screen.put("b");
  on.screen.line_end();
  EXPECT_EQ(on.out(), "a\x1b[H\x1b[2Jb\r\n");
  ScreenOn pipe(false);
  pipe.screen.clear();
  EXPECT_EQ(pipe.out(), "");  // a transcript holds no escape sequence
}

// The echo of a line that crosses the edge, erased back over it: a terminal
// shows at once what the transcript shows when the line ends.
TEST(Screen, EchoIsImmediateOnATerminalAndDeferredInAPipe) {
  const std::string prompt(79, '>');
  for (const bool terminal : {true, false}) {
    ScreenOn on(terminal);
    on.screen.put(prompt);
    for (const char ch : std::string_view("12\t")) on.screen.echo(ch);
    if (terminal) {
      on.screen.flush();
      EXPECT_EQ(testing::screen_text(on.sink.bytes), prompt + "1\n2 ");  // the tab as a blank
    } else {
      EXPECT_EQ(on.sink.bytes, "");
    }
    for (int i = 0; i < 3; ++i) on.screen.erase_echo();
    on.screen.echo('7');
    on.screen.end_echo();
    on.screen.line_end();
    const std::string out = on.out();
    EXPECT_EQ(testing::screen_text(out), prompt + "7\n\n") << terminal;
    if (!terminal) {
      EXPECT_EQ(out, prompt + "7\n\n");
    }
  }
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
