// The merge sort watched: every copy onto the end of a list and every
// comparison of two heads, with the places that the lists give them, the
// dialogue as when no one watches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/watch.h"
#include "listsort/flow.h"

namespace listsort {
namespace {

using console::WatchedStep;
using console::testing::run_scripted;
using console::testing::ScriptedHost;

// A step as the CSV shows it, with the place it is copied from (or that of
// the other head).
std::string shown(const WatchedStep& step) {
  const std::string access = step.access == WatchedStep::copy ? "copy" : "compare";
  return access + " " + std::to_string(step.value) + " at " + std::to_string(step.list_or_index) +
         ":" + std::to_string(step.position) + " from " + std::to_string(step.c_or_from_list) +
         ":" + std::to_string(step.m_or_from_position);
}

TEST(WatchedListsort, CopiesAndComparisonsInTheirPlaces) {
  ScriptedHost watched;
  watched.watching = true;
  watched.input = "3\n\n";
  watched.random_values = {20, 0, 10};  // 30, 10, 20
  const auto seen = run_scripted(watched, run);
  EXPECT_EQ(seen.output, run_scripted(run, "3\n\n", {20, 0, 10}).output);
  ASSERT_EQ(watched.watched_values, (std::vector<std::vector<std::int16_t>>{{30, 10, 20}}));
  std::vector<std::string> steps;
  steps.reserve(watched.steps.size());
  for (const WatchedStep& step : watched.steps) steps.push_back(shown(step));
  EXPECT_EQ(
      steps,
      (std::vector<std::string>{
          // The split: one at a time, to lists 1 and 2 in turn.
          "copy 30 at 1:1 from 0:1", "copy 10 at 2:1 from 0:2", "copy 20 at 1:2 from 0:3",
          // The pass of groups of one: 30 against 10 onto list 3; 20 alone onto list 4.
          "compare 10 at 2:1 from 1:1", "copy 10 at 3:1 from 2:1", "copy 30 at 3:2 from 1:1",
          "copy 20 at 4:1 from 1:2",
          // The last merge, of lists 3 and 4, into list 5.
          "compare 10 at 3:1 from 4:1", "copy 10 at 5:1 from 3:1", "compare 20 at 4:1 from 3:2",
          "copy 20 at 5:2 from 4:1", "copy 30 at 5:3 from 3:2"}));
  // A pass begins at the first step and after each output of lists.
  EXPECT_EQ(watched.passes, (std::vector<std::size_t>{0, 3, 7}));
  for (const WatchedStep& step : watched.steps) EXPECT_STREQ(step.file, "number_list.cc");
}

}  // namespace
}  // namespace listsort
