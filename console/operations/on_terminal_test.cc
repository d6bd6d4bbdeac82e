// The console on a terminal: Backspace at any terminal width, output in
// batches, the row drawn again after a resume, and the cursor left at a row
// start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"

namespace console {
namespace {

using testing::render;
using testing::run_scripted;
using testing::ScriptedHost;

std::string prompt;

void prompt_and_read() {
  write_text(prompt);
  write_int(read_int_line(), 0);
  write_line();
  read_line();
}

// What a terminal `width` columns wide shows, and where its cursor stands,
// once `keys` were typed at a prompt of `prompt_length` characters and the
// input ended there (Ctrl-C stops before the program writes anything more).
testing::VirtualTerminal typed_at_prompt(int width, int prompt_length, const std::string& keys) {
  prompt = std::string(static_cast<std::size_t>(prompt_length), '>');
  ScriptedHost host;
  host.terminal_in = host.terminal_out = true;
  host.width = width;
  host.input = keys;
  host.interrupt_at = keys.size();
  host.shows_interrupt = true;  // so that no "^C" stands after the echo
  const auto result = run_scripted(host, prompt_and_read);
  EXPECT_EQ(result.status, 255);
  // Without the line end that Ctrl-C writes, the cursor is where the echo left it.
  return render(result.output.substr(0, result.output.size() - 1), width);
}

std::vector<std::string> without_empty_end(std::vector<std::string> rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// Typing characters and erasing some of them shows what typing only the rest
// shows, and the next character goes where it would go then: within a row,
// across the line end after column 80 and across a narrower terminal's own
// fold, at every width. (After an erase the cursor stands on the erased
// place, where a typed character left it waiting in the column before.)
TEST(Erase, LeavesTheScreenOfTheLineTheProgramReads) {
  const std::string digits = std::string(60, '1') + std::string(66, '2');  // a full line
  for (const int width : {20, 33, 60, 79, 80, 120}) {
    for (const int prompt_length : {0, 1, 39, 79}) {
      for (const int typed : {1, 21, 41, 81, 126}) {
        for (const int erased : {1, 2, 20, 21, 41, 81, 126}) {
          if (erased > typed) continue;
          const auto kept = static_cast<std::size_t>(typed - erased);
          const std::string keys = digits.substr(0, static_cast<std::size_t>(typed)) +
                                   std::string(static_cast<std::size_t>(erased), '\177');
          const auto edited = typed_at_prompt(width, prompt_length, keys);
          const auto plain = typed_at_prompt(width, prompt_length, digits.substr(0, kept));
          SCOPED_TRACE(::testing::Message() << "width " << width << ", prompt " << prompt_length
                                            << ", typed " << typed << ", erased " << erased);
          EXPECT_EQ(without_empty_end(edited.rows()), without_empty_end(plain.rows()));
          EXPECT_EQ(edited.next_row(), plain.next_row());
          EXPECT_EQ(edited.next_column(), plain.next_column());
        }
      }
    }
  }
}

void rows_of_text() {
  for (int row = 0; row < 1000; ++row) {
    write_text("row");
    write_line();
  }
}

TEST(Batches, ATerminalGetsRowsInFewWritesAndAtLeastEvery25Ms) {
  for (const int ms_per_look : {0, 1, 5}) {
    ScriptedHost host;
    host.terminal_out = true;
    host.ms_per_clock_read = ms_per_look;
    const auto result = run_scripted(host, rows_of_text);
    SCOPED_TRACE(ms_per_look);
    EXPECT_EQ(result.status, 0);
    std::string expected;
    for (int row = 0; row < 1000; ++row) expected += "row\n";
    EXPECT_EQ(result.output, expected);
    // The clock is looked at once per row and once per write.
    const int rows_per_write = ms_per_look == 0 ? 1000 : (25 + ms_per_look - 1) / ms_per_look;
    EXPECT_GE(host.writes, 1000 / (rows_per_write + 1));
    EXPECT_LE(host.writes, 1000 / rows_per_write + 1);
  }
}

// Stopped with "12" typed and resumed: the row is drawn again where the
// shell left the cursor, and typing goes on after it.
TEST(Resume, DrawsTheRowAgainWithWhatWasTyped) {
  prompt = "count: ";
  ScriptedHost host;
  host.terminal_in = host.terminal_out = true;
  host.input =
      "12"
      "3\r\r";
  host.read_size = 1;
  host.resume_at = 2;
  const auto result = run_scripted(host, prompt_and_read);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "count: 12\r\x1b[Jcount: 123\n123\n\n");
}

TEST(Resume, IsNotDrawnInAPipe) {
  prompt = "count: ";
  ScriptedHost host;
  host.input = "123\n\n";
  host.resume_at = 2;
  EXPECT_EQ(run_scripted(host, prompt_and_read).output, "count: 123\n123\n\n");
}

void prompt_and_wait() {
  write_text("done");
  read_line();
}

// The shell's prompt must not be glued to the last row on a terminal; a
// transcript stays as the dialogue wrote it.
TEST(EndOfInput, AtTheFinalWaitLeavesTheCursorAtARowStartOnATerminal) {
  for (const bool terminal : {false, true}) {
    ScriptedHost host;
    host.terminal_out = terminal;
    const auto result = run_scripted(host, prompt_and_wait);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, terminal ? "done\n" : "done");
  }
}

// A terminal whose own echo showed Ctrl-C gets only the line end; a
// transcript always gets "^C", and so does a Ctrl-C that came as a byte of
// input, which no terminal echoed.
TEST(Interrupt, CaretCShowsOnce) {
  for (const bool terminal : {false, true}) {
    for (const bool as_signal : {false, true}) {
      ScriptedHost host;
      host.terminal_out = terminal;
      host.shows_interrupt = true;
      host.input = as_signal ? "" : "\003";
      host.interrupt_at = as_signal ? 0 : host.interrupt_at;
      const auto result = run_scripted(host, prompt_and_wait);
      SCOPED_TRACE(::testing::Message() << "terminal " << terminal << ", signal " << as_signal);
      EXPECT_EQ(result.status, 255);
      EXPECT_EQ(result.output, !terminal ? "done^C\n" : as_signal ? "done\n" : "done^C\n");
    }
  }
}

}  // namespace
}  // namespace console

namespace console {
namespace {

// Who shows the typed line: the program key by key on a terminal that moves
// its cursor; the terminal's own editing when the program did not take it
// (TERM=dumb, or settings refused), so the program writes it no second
// time; the program once the line ends, when a terminal that cannot move
// its cursor reads a pipe. The dialogue goes on at the start of a row, also
// when the input ends in the middle of the line (Ctrl-D after the count, and
// again): no terminal showed an Enter there, so the program ends the row.
TEST(Echo, IsShownOnceByWhoeverEditsTheLine) {
  const struct {
    const char* name;
    bool terminal_in, moves_cursor, echoes_input;
    std::string input;   // a terminal's own editing hands over the line as edited
    std::string output;  // what the program writes: the prompt, the echo, the count, Enter
  } cases[] = {
      {"program, key by key", true, true, false, "13\b\b23\n\n",
       "n: 13\r\x1b[4C\x1b[K\r\x1b[3C\x1b[K23\n23\n\n"},
      {"terminal's own editing", true, false, true, "23\n\n", "n: 23\n"},
      {"terminal's own editing, the input ended after the count", true, false, true, "23",
       "n: \n23\n"},
      {"program, whole line", false, false, false, "13\b\b23\n\n", "n: 23\n23\n\n"},
  };
  for (const auto& c : cases) {
    ScriptedHost host;
    host.terminal_in = c.terminal_in;
    host.terminal_out = true;
    host.moves_cursor = c.moves_cursor;
    host.echoes_input = c.echoes_input;
    host.input = c.input;
    prompt = "n: ";
    const auto result = run_scripted(host, prompt_and_read);
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_EQ(result.output, c.output) << c.name;
  }
}

}  // namespace
}  // namespace console
