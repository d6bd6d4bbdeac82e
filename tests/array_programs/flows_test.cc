// The dialogues of the three array programs, as whole screens: one table of
// program, typed count, values drawn and the screen that must result, in
// each program's own texts (dialogue_texts.h) and layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "dialogue_texts.h"
#include "heapsort/flow.h"
#include "quicksort/flow.h"
#include "shellsort/flow.h"

namespace {

using console::testing::fields;
using console::testing::rows;
using console::testing::run_scripted;
using console::testing::screen_text;
using namespace array_programs;

struct Case {
  const char* program;
  void (*run)();
  std::string typed;
  std::vector<int> draws;
  std::string screen;
};

const std::vector<int> descending = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
const std::vector<int> ascending = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> eleven = {50, 3, 99, 0, 42, 7, 7, 18, 61, 5, 30};

const std::vector<Case>& cases() {
  using namespace shell;
  static const std::vector<Case> all = {
      // shellsort
      {"shellsort",
       shellsort::run,
       "3",
       {47, 3, 85},
       rows({prompt + "3", "", unsorted, "", fields({47, 3, 85}), "", sorted, "",
             fields({3, 47, 85}) + report1(7, 1), report2(6, 0), ""})},
      // A full row of values: two empty rows before the second title, and
      // the first report at the left edge.
      {"shellsort", shellsort::run, "10", descending,
       rows({prompt + "10", "", unsorted, "", fields(descending), "", "", sorted, "",
             fields(ascending), report1(63, 9), report2(54, 0), ""})},
      {"shellsort",
       shellsort::run,
       "\n   1  and the rest",
       {5},
       rows({prompt, "   1  and the rest", "", unsorted, "", fields({5}), "", sorted, "",
             fields({5}) + report1(0, 0), report2(0, 0), ""})},
      // quicksort
      {"quicksort",
       quicksort::run,
       "3",
       {47, 3, 85},
       rows({quick::prompt + "3", "", quick::unsorted, fields({47, 3, 85}), quick::sorted,
             fields({3, 47, 85}) + quick::report1(7, 9), quick::report2(4, 4)})},
      {"quicksort", quicksort::run, "10", descending,
       rows({quick::prompt + "10", "", quick::unsorted, fields(descending), "", quick::sorted,
             fields(ascending), quick::report1(45, 46), quick::report2(44, 46)})},
      {"quicksort", quicksort::run, "11", eleven,
       rows({quick::prompt + "11", "", quick::unsorted, fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}),
             fields({30}), quick::sorted, fields({0, 3, 5, 7, 7, 18, 30, 42, 50, 61}),
             fields({99}) + quick::report1(63, 68), quick::report2(50, 51)})},
      // The label starts in column 57; its first 24 characters fill the row.
      {"quicksort",
       quicksort::run,
       "7",
       {12, 95, 0, 44, 44, 3, 71},
       rows({quick::prompt + "7", "", quick::unsorted, fields({12, 95, 0, 44, 44, 3, 71}),
             quick::sorted, fields({0, 3, 12, 44, 44, 71, 95}) + "Несортированный массив -",
             " C=  32  M=   31", quick::report2(21, 20)})},
      // heapsort
      {"heapsort",
       heapsort::run,
       "3",
       {47, 3, 85},
       rows({heap::prompt + "3", "", heap::unsorted, "", fields({47, 3, 85}),
             heap::counter_line(4, 6), "", heap::sorted, "",
             fields({85, 47, 3}) + heap::counter_line(4, 6), ""})},
      {"heapsort", heapsort::run, "10", ascending,
       rows({heap::prompt + "10", "", heap::unsorted, "", fields(ascending), "",
             heap::counter_line(34, 65), "", heap::sorted, "", fields(descending),
             heap::counter_line(34, 69), ""})},
      {"heapsort", heapsort::run, "11", eleven,
       rows({heap::prompt + "11", "", heap::unsorted, "",
             fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}), fields({30}), heap::counter_line(40, 82),
             "", heap::sorted, "", fields({99, 61, 50, 42, 30, 18, 7, 7, 5, 3}),
             fields({0}) + heap::counter_line(40, 82), ""})},
  };
  return all;
}

TEST(ArrayProgramFlows, ShowTheirScreens) {
  for (const Case& c : cases()) {
    const auto result = run_scripted(c.run, c.typed + "\n", c.draws);
    EXPECT_EQ(result.status, 0) << c.program << " " << c.typed;
    EXPECT_EQ(screen_text(result.output), c.screen) << c.program << " " << c.typed;
  }
}

// A count of 0 or below: no values, both titles and both reports all the
// same, whatever the typed number was before its low 16 bits were taken.
TEST(ArrayProgramFlows, CountOfZeroOrLessShowsNoValues) {
  const struct {
    const char* program;
    void (*run)();
    std::string prompt;
    std::string tail;  // the screen below the prompt row
  } programs[] = {
      {"shellsort", shellsort::run, shell::prompt,
       rows({"", shell::unsorted, "", "", "", shell::sorted, "", shell::report1(0, 0),
             shell::report2(0, 0), ""})},
      {"quicksort", quicksort::run, quick::prompt,
       rows({"", quick::unsorted, "", quick::sorted, quick::report1(0, 0), quick::report2(0, 0)})},
      {"heapsort", heapsort::run, heap::prompt,
       rows({"", heap::unsorted, "", "", heap::counter_line(0, 0), "", heap::sorted, "",
             heap::counter_line(0, 0), ""})},
  };
  for (const auto& program : programs) {
    for (const std::string typed : {"0", "-3", "40000", "-2147483648"}) {
      const auto result = run_scripted(program.run, typed + "\n");
      EXPECT_EQ(result.status, 0) << program.program << " " << typed;
      EXPECT_EQ(screen_text(result.output), program.prompt + typed + "\n" + program.tail)
          << program.program << " " << typed;
    }
  }
}

// quicksort's recursion with a stack that holds two activations: sorted
// 0..9 opens (1,10), (1,4) and then (3,4), one more than the limit, while
// three values need no more than two.
TEST(ArrayProgramFlows, QuicksortStopsWithError202WhenTheStackIsExhausted) {
  const auto on_two_activations = [](std::string input, std::vector<int> draws) {
    console::testing::ScriptedHost host;
    host.input = std::move(input);
    host.random_values = std::move(draws);
    return run_scripted(host, quicksort::run, {.activations = 2});
  };
  const auto result = on_two_activations("10\n\n", ascending);
  EXPECT_EQ(result.status, 202);
  const auto screen = console::testing::render(result.output);
  ASSERT_EQ(screen.rows().size(), 6u);
  EXPECT_EQ(screen.row_utf8(3), fields(ascending));
  EXPECT_TRUE(screen.row_utf8(4).starts_with("Runtime error 202 at ")) << screen.row_utf8(4);
  EXPECT_EQ(screen.row_utf8(5), "");
  EXPECT_EQ(on_two_activations("3\n", {47, 3, 85}).status, 0);
}

}  // namespace
