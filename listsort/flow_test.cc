// The listsort dialogue as whole screens, and its run-time errors.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "listsort/flow.h"
#include "listsort/testing.h"

namespace listsort {
namespace {

using console::testing::fields;
using console::testing::rows;
using console::testing::run_scripted;
using console::testing::screen_text;

// Whole runs of the dialogue go through a scripted console: the typed line and the random draws go
// in, the exit status and the final screen come out. Wanted list values are first turned into the
// draws that produce them, so expected screens can be written in list values. Complete screens pin
// down the sort's trace and its empty rows, while the host's own records show how the generator
// was used. The error runs compare what was already on screen when the program stopped, with the
// location in the message masked.
const std::string prompt_row = "                    Введите количество элементов в массиве= ";

// The draws of random_below(90) that make the list `values`.
std::vector<int> draws_for(std::initializer_list<int> values) {
  std::vector<int> draws;
  // List values run from 10 to 99 and draws from 0 to 89, so a wanted 42 is scripted as the draw
  // 32.
  for (const int v : values) draws.push_back(v - 10);
  return draws;
}

using console::testing::without_location;

// The input ends after the count, so each screen is the one that waits for
// the final Enter.
TEST(ListsortFlow, ShowsTheListTheTraceAndTheResult) {
  const struct {
    std::string typed;
    // A count of zero or below still draws one value. 40000 belongs here too: its low 16 bits read
    // as signed are 40000 - 65536 = -25536.
    std::vector<int> draws;
    // An empty second list still ends its own line, so it shows as one empty row before the
    // separating one; hence the two empty strings in a row for the counts 2 and 0.
    std::string screen;
  } cases[] = {
      {"7", draws_for({42, 17, 88, 23, 65, 10, 57}),
       rows({prompt_row + "7", fields({42, 17, 88, 23, 65, 10, 57}), fields({42, 88, 65, 57}),
             fields({17, 23, 10}), "", fields({17, 42, 10, 65}), fields({23, 88, 57}), "",
             fields({17, 23, 42, 88}), fields({10, 57, 65}), "",
             fields({10, 17, 23, 42, 57, 65, 88})})},
      {"2", draws_for({30, 20}),
       rows({prompt_row + "2", fields({30, 20}), fields({30}), fields({20}), "", fields({20, 30}),
             "", "", fields({20, 30})})},
      {"0", draws_for({64}),
       rows({prompt_row + "0", fields({64}), fields({64}), "", "", fields({64})})},
      {"-3", draws_for({99}),
       rows({prompt_row + "-3", fields({99}), fields({99}), "", "", fields({99})})},
      {"40000", draws_for({10}),
       rows({prompt_row + "40000", fields({10}), fields({10}), "", "", fields({10})})},
      // Ten values fill a row: the write_line after them leaves an empty row,
      // and the result leaves the cursor at the start of the next row.
      {"10", draws_for({19, 18, 17, 16, 15, 14, 13, 12, 11, 10}),
       rows({prompt_row + "10", fields({19, 18, 17, 16, 15, 14, 13, 12, 11, 10}), "",
             fields({19, 17, 15, 13, 11}), fields({18, 16, 14, 12, 10}), "",
             fields({18, 19, 14, 15, 10, 11}), fields({16, 17, 12, 13}), "",
             fields({16, 17, 18, 19, 10, 11}), fields({12, 13, 14, 15}), "",
             fields({12, 13, 14, 15, 16, 17, 18, 19}), fields({10, 11}), "",
             fields({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), ""})},
      {"20",
       draws_for({29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}),
       rows({prompt_row + "20",
             fields({29, 28, 27, 26, 25, 24, 23, 22, 21, 20}),
             fields({19, 18, 17, 16, 15, 14, 13, 12, 11, 10}),
             "",
             fields({29, 27, 25, 23, 21, 19, 17, 15, 13, 11}),
             "",
             fields({28, 26, 24, 22, 20, 18, 16, 14, 12, 10}),
             "",
             "",
             fields({28, 29, 24, 25, 20, 21, 16, 17, 12, 13}),
             "",
             fields({26, 27, 22, 23, 18, 19, 14, 15, 10, 11}),
             "",
             "",
             fields({26, 27, 28, 29, 18, 19, 20, 21, 10, 11}),
             fields({12, 13}),
             fields({22, 23, 24, 25, 14, 15, 16, 17}),
             "",
             fields({22, 23, 24, 25, 26, 27, 28, 29, 10, 11}),
             fields({12, 13}),
             fields({14, 15, 16, 17, 18, 19, 20, 21}),
             "",
             fields({14, 15, 16, 17, 18, 19, 20, 21, 22, 23}),
             fields({24, 25, 26, 27, 28, 29}),
             fields({10, 11, 12, 13}),
             "",
             fields({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
             fields({20, 21, 22, 23, 24, 25, 26, 27, 28, 29}),
             ""})},
  };
  for (const auto& c : cases) {
    // Only the count's line is supplied. The last read meets the end of the input, and that still
    // has to end with status 0.
    const auto result = run_scripted(run, c.typed + "\n", c.draws);
    EXPECT_EQ(result.status, 0) << c.typed;
    EXPECT_EQ(screen_text(result.output), c.screen) << c.typed;
  }
}

TEST(ListsortFlow, CountIsTheLow16BitsAndTheGeneratorIsSeededOnce) {
  const struct {
    std::string typed;
    // Values expected in the list, one draw each: 70000 - 65536 = 4464, while 65536 wraps to 0 and
    // gives the single value of an empty count. $7FFF is hexadecimal for 32767, the largest
    // positive count.
    std::size_t values;
  } cases[] = {{"1", 1}, {"25", 25}, {"70000", 4464}, {"65536", 1}, {"$7FFF", 32767}};
  for (const auto& c : cases) {
    console::testing::ScriptedHost host;
    // The second line end answers the final read, so here the dialogue returns by itself.
    host.input = c.typed + "\n\n";
    host.random_values.assign(c.values, 45);
    const auto result = run_scripted(host, run);
    EXPECT_EQ(result.status, 0) << c.typed;
    // One limit is recorded per draw, so this comparison checks the number of draws as well as the
    // bound of each.
    EXPECT_EQ(host.random_limits, std::vector<int>(c.values, 90)) << c.typed;
    EXPECT_EQ(host.seeds, 1);
    EXPECT_TRUE(host.seeded_before_first_draw);
    // A single entry means the number of draws is told once for the whole list, after the count
    // has been cut to 16 bits.
    EXPECT_EQ(host.draws_told, std::vector<int>{static_cast<int>(c.values)}) << c.typed;
  }
}

TEST(ListsortFlow, CountThatIsNoNumberStopsWithError106) {
  // No draws are scripted because reading the count fails before a list is made.
  const auto result = run_scripted(run, "x7\n");
  EXPECT_EQ(result.status, 106);
  EXPECT_EQ(without_location(screen_text(result.output)),
            rows({prompt_row + "x7", "Runtime error 106 at ####:####.", ""}));
}

// Once the cells run out, the program ends with error 203 and what it wrote
// before stays on the screen. A count of 7 makes 7 cells for the list, 7 for
// the split, 7 in each of the two passes and 7 for the result.
TEST(ListsortFlow, ExhaustedCellStoreStopsWithError203) {
  const std::string error = "Runtime error 203 at ####:####.";
  const std::string input = fields({42, 17, 88, 23, 65, 10, 57});
  // The closing empty string is the empty row after each pair of lists, so an error that follows
  // starts below it.
  const std::string split = rows({fields({42, 88, 65, 57}), fields({17, 23, 10}), ""});
  const std::string pass1 = rows({fields({17, 42, 10, 65}), fields({23, 88, 57}), ""});
  const std::string pass2 = rows({fields({17, 23, 42, 88}), fields({10, 57, 65}), ""});
  const struct {
    // Cells made add up to 7, 14, 21, 28 and 35 after the five stages, released ones included. A
    // limit of 17 therefore covers the split and stops inside the first pass, and 34 is one short
    // of the full result. A stage cut short shows nothing, since lists are printed only once
    // complete.
    std::size_t cells;
    std::string screen;
  } cases[] = {
      {0, rows({prompt_row + "7", error, ""})},
      {6, rows({prompt_row + "7", error, ""})},
      {13, rows({prompt_row + "7", input, error, ""})},
      {17, rows({prompt_row + "7", input, split, error, ""})},
      {24, rows({prompt_row + "7", input, split, pass1, error, ""})},
      {34, rows({prompt_row + "7", input, split, pass1, pass2, error, ""})},
  };
  for (const auto& c : cases) {
    console::testing::ScriptedHost host;
    host.input = "7\n\n";
    host.random_values = draws_for({42, 17, 88, 23, 65, 10, 57});
    const auto result = run_scripted(host, run, {.cells = c.cells});
    EXPECT_EQ(result.status, 203) << c.cells;
    EXPECT_EQ(without_location(screen_text(result.output)), c.screen) << c.cells;
  }
}

}  // namespace
}  // namespace listsort
