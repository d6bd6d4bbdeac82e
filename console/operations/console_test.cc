// The console's operations as a program calls them: the wrap, numbers,
// the echo, Ctrl-C, end of input and the run-time errors.
#include "console/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp866.h"
#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"

namespace console {
namespace {

using namespace console::literals;
using testing::run_scripted;
using testing::screen_text;
using testing::ScriptedHost;

void write_85_then_80() {
  write_text(std::string(85, 'a'));
  write_line();
  write_text(std::string(80, 'b'));
  write_line();
  write_text("c");
}

TEST(Cursor, WrapsAtColumn80WithItsOwnLineEnd) {
  const auto result = run_scripted(write_85_then_80, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, std::string(80, 'a') + "\n" + std::string(5, 'a') + "\n" +
                               std::string(80, 'b') + "\n\nc");
}

void write_numbers() {
  write_int(7, 8);
  write_int(42, 8);
  write_int(100, 8);
  write_line();
  write_int(-5, 0);
  write_int(123456789, 3);
  write_int(-2147483647 - 1, 12);
  write_int(0, 1);
}

TEST(WriteInt, RightAlignsInWidthAndWritesLongNumbersWhole) {
  EXPECT_EQ(run_scripted(write_numbers, "").output,
            "       7      42     100\n-5123456789 -21474836480");
}

// A row at a time (write_ints, FieldWriter) gives what a field at a time
// gives: from every kind of column, with a value that has no ready-made
// field at the start, inside and at the end of a whole row, with fields of
// another width, over more than a buffer's worth, in a pipe and on a
// terminal.
TEST(WriteInts, GivesWhatWriteIntGivesValueByValue) {
  std::vector<std::int16_t> long_run(10000);
  for (std::size_t i = 0; i < long_run.size(); ++i) {
    long_run[i] = static_cast<std::int16_t>(i * 7 % 100);
  }
  const std::vector<std::vector<std::int16_t>> runs = {
      {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
      {100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
      {1, 2, 3, 4, 5, -1, 7, 8, 9, 10, 11, 12},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 32767, 11, 12},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -32768, 12},
      {0, 99, 0, 99},
      {},
      long_run,
  };
  for (const bool terminal : {false, true}) {
    for (const int start : {0, 8, 40, 72, 73, 79}) {
      for (const int width : {8, 4}) {
        for (const auto& run : runs) {
          const auto written = [&](auto write_values) {
            ScriptedHost host;
            host.terminal_out = terminal;
            return run_scripted(host,
                                [&] {
                                  write_text(std::string(static_cast<std::size_t>(start), '.'));
                                  write_values();
                                  write_text("|");
                                })
                .output;
          };
          const std::string by_rows = written([&] { write_ints(run, width); });
          const std::string one_by_one = written([&] {
            for (const std::int16_t value : run) write_int(value, width);
          });
          EXPECT_EQ(by_rows, one_by_one)
              << terminal << " " << start << " " << width << " " << run.size();
        }
      }
    }
  }
}

// The host learns what each line is read for before the read: the lines of
// a count, blank ones included, then the final Enter.
TEST(ReadLine, TellsTheHostWhatTheLineIsFor) {
  ScriptedHost host;
  host.input = "\n  \n12\n\n";
  const auto result = run_scripted(host, [] {
    read_int_line();
    read_line();
  });
  EXPECT_EQ(result.status, 0);
  using For = Host::LineFor;
  EXPECT_EQ(host.lines_read_for,
            (std::vector<For>{For::number, For::number, For::number, For::enter}));
}

void write_cyrillic() {
  clear_screen();
  write_text("Сортированный массив"_cp866);
  write_line();
}

TEST(Output, IsUtf8AndPlainInAPipe) {
  EXPECT_EQ(run_scripted(write_cyrillic, "").output, "Сортированный массив\n");
}

TEST(Output, ClearsTheScreenAndEndsLinesWithLfOnATerminal) {
  ScriptedHost host;
  host.terminal_out = true;
  EXPECT_EQ(testing::run_scripted(host, write_cyrillic).output,
            "\x1b[H\x1b[2JСортированный массив\n");
}

void prompt_and_read() {
  write_text(std::string(78, '>'));
  write_int(read_int_line(), 0);
  write_line();
  read_line();
}

// What a person sees, typed key by key on a terminal and as a transcript.
TEST(Echo, TerminalAndPipeShowTheSameEditedLine) {
  // "123" crosses the right edge; two Backspaces reach back over it.
  const std::string keys = "123\177\17745\n";
  const std::string expected = std::string(78, '>') + "14\n5\n145\n";
  for (const bool terminal : {false, true}) {
    ScriptedHost host;
    host.input = keys;
    host.read_size = 1;
    host.terminal_out = terminal;
    host.terminal_in = terminal;
    const auto result = testing::run_scripted(host, prompt_and_read);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result.output, 80), expected) << terminal;
    EXPECT_EQ(screen_text(result.output, 120), expected) << terminal;
  }
}

TEST(Echo, TabShowsAsOneBlankAndControlKeysAreNotEchoed) {
  const auto result = run_scripted(prompt_and_read, "\x01\t7\x02\n\n");
  // The echo fills the row, so Enter leaves an empty one.
  EXPECT_EQ(result.output, std::string(78, '>') + " 7\n\n7\n\n");
}

TEST(Echo, ExtraCharactersOfAFullLineAreNotEchoed) {
  ScriptedHost host;
  host.input = std::string(130, '1') + "\n";
  host.terminal_out = true;
  const auto result = testing::run_scripted(host, prompt_and_read);
  EXPECT_EQ(result.status, 106);
  EXPECT_EQ(result.output.find(std::string(127, '1')), std::string::npos);
  EXPECT_NE(result.output.find(std::string(2, '1') + "\n" + std::string(80, '1') + "\n" +
                               std::string(44, '1') + "\n"),
            std::string::npos);
}

TEST(Interrupt, CtrlCInTheInputStopsWithStatus255) {
  const auto result = run_scripted(prompt_and_read, "12\0035\n");
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.output, std::string(78, '>') + "12\n^C\n");
}

TEST(Interrupt, SignalWhileWaitingStopsWithStatus255) {
  ScriptedHost host;
  host.input = "5\n";
  host.interrupt_at = 2;  // after the count, during the final wait
  const auto result = testing::run_scripted(host, prompt_and_read);
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.output, std::string(78, '>') + "5\n5\n^C\n");
}

void write_forever() {
  for (;;) {
    write_text("line");
    write_line();
  }
}

TEST(Interrupt, SignalDuringOutputStopsAtTheNextOperation) {
  ScriptedHost host;
  host.terminal_out = true;
  host.ms_per_clock_read = 25;  // every row is written at once
  host.interrupt_at_output = 60;
  const auto result = testing::run_scripted(host, write_forever);
  EXPECT_EQ(result.status, 255);
  EXPECT_THAT(result.output, ::testing::EndsWith("line\n^C\n"));
}

TEST(EndOfInput, AtTheFinalWaitIsANormalEnd) {
  const auto result = run_scripted(prompt_and_read, "5\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, std::string(78, '>') + "5\n5\n");
}

TEST(EndOfInput, CtrlDOnAnEmptyTerminalLineIsEndOfInput) {
  ScriptedHost host;
  host.terminal_in = true;
  host.input = "\0045\n";
  EXPECT_EQ(testing::run_scripted(host, prompt_and_read).status, 106);
  host = ScriptedHost{};
  host.input = "\0045\n";  // a pipe ignores it
  EXPECT_EQ(testing::run_scripted(host, prompt_and_read).status, 0);
}

// Every byte of input is read on its own, and before each read everything
// that the keys so far call for is out: the prompt, then each echo.
TEST(Output, IsOutBeforeEveryWait) {
  ScriptedHost host;
  host.input = "5\n\n";
  host.read_size = 1;
  host.terminal_out = true;
  testing::run_scripted(host, prompt_and_read);
  const std::size_t prompt = 78;
  const std::size_t echo_5 = prompt + 1;
  const std::size_t count_row = echo_5 + 1 + 1 + 1;  // line end, "5" written, line end
  EXPECT_EQ(host.output_at_reads, (std::vector<std::size_t>{prompt, echo_5, count_row}));
}

// A read that fails is code 100, after what was typed on the line so far.
TEST(RunTimeError, FailedReadIsCode100) {
  const struct {
    std::string input;
    std::size_t fails_at;  // bytes read first
    std::string typed;
  } cases[] = {{"", 0, ""}, {"12345", 2, "12"}};
  for (const auto& c : cases) {
    ScriptedHost host;
    host.input = c.input;
    host.fail_read_at = c.fails_at;
    const auto result = testing::run_scripted(host, prompt_and_read);
    EXPECT_EQ(result.status, 100) << c.fails_at;
    EXPECT_EQ(testing::without_location(result.output),
              std::string(78, '>') + c.typed + "\nRuntime error 100 at ####:####.\n");
  }
}

TEST(RunTimeError, FailedWriteEndsWith101AndNoMessage) {
  ScriptedHost host;
  host.terminal_out = true;
  host.fail_write_at = 10;
  const auto result = testing::run_scripted(host, write_forever);
  EXPECT_EQ(result.status, 101);
  EXPECT_EQ(result.output, "line\nline\n");
}

void stop_here() {
  run_time_error(203);
}
void stop_there() {
  run_time_error(203);
}

TEST(RunTimeError, NamesTheSameLocationForTheSameStop) {
  const auto here = run_scripted(stop_here, "").output;
  EXPECT_EQ(testing::without_location(here), "Runtime error 203 at ####:####.\n");
  EXPECT_EQ(run_scripted(stop_here, "").output, here);
  EXPECT_NE(run_scripted(stop_there, "").output, here);
}

}  // namespace
}  // namespace console
