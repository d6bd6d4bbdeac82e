// The dialogues of the array programs, as whole screens: each program's
// rows from its folder (screens_test.cc there: typed count, values drawn and
// the screen that must result, in its own texts and layout), one table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "tests/array_programs/programs.h"

namespace {

using array_programs::programs;
using console::testing::run_scripted;
using console::testing::screen_text;

TEST(ArrayProgramFlows, ShowTheirScreens) {
  for (const auto& program : programs()) {
    EXPECT_FALSE(program.rows.screens.empty()) << program.name();
    for (const auto& c : program.rows.screens) {
      const auto result = run_scripted(program.declared.run, c.typed + "\n", c.draws);
      EXPECT_EQ(result.status, 0) << program.name() << " " << c.typed;
      EXPECT_EQ(screen_text(result.output), c.screen) << program.name() << " " << c.typed;
    }
  }
}

// A count of 0 or below: no values, both titles and both reports all the
// same, whatever the typed number was before its low 16 bits were taken.
TEST(ArrayProgramFlows, CountOfZeroOrLessShowsNoValues) {
  for (const auto& program : programs()) {
    for (const std::string typed : {"0", "-3", "40000", "-2147483648"}) {
      const auto result = run_scripted(program.declared.run, typed + "\n");
      EXPECT_EQ(result.status, 0) << program.name() << " " << typed;
      EXPECT_EQ(screen_text(result.output),
                program.prompt() + typed + "\n" + program.rows.no_values)
          << program.name() << " " << typed;
    }
  }
}

}  // namespace
