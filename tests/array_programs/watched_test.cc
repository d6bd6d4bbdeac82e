// Every array program watched step by step: the dialogue byte for byte as
// when no one watches, and the steps of each sort, replayed on the values
// it began on, end in the order that the program shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/watch.h"
#include "tests/array_programs/programs.h"

namespace {

using array_programs::programs;
using console::WatchedStep;
using console::testing::run_scripted;
using console::testing::ScriptedHost;

std::vector<int> draws(int count) {
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back((i * 37 + 11) % 100);
  return values;
}

TEST(WatchedArrayPrograms, WriteWhatTheyWriteUnwatchedAndTheirStepsSortTheValues) {
  for (const auto& program : programs()) {
    for (const int count : {0, 1, 2, 20, 500}) {
      const std::string typed = std::to_string(count) + "\n\n";
      ScriptedHost watched;
      watched.watching = true;
      watched.input = typed;
      watched.random_values = draws(count);
      const auto seen = run_scripted(watched, program.declared.run);
      const auto unseen = run_scripted(program.declared.run, typed, draws(count));
      const std::string label = std::string(program.name()) + " " + std::to_string(count);
      EXPECT_EQ(seen.status, 0) << label;
      EXPECT_EQ(seen.output, unseen.output) << label;

      // One watch of both sorts: the first from step 1, the second after
      // the values and figures shown; each sort's figures at its end (a
      // sort of no step has its figures given once, at the end).
      ASSERT_EQ(watched.watched_values.size(), 1U) << label;
      std::vector<std::int16_t> values = watched.watched_values[0];
      ASSERT_EQ(values, std::vector<std::int16_t>(watched.random_values.begin(),
                                                  watched.random_values.end()))
          << label;
      EXPECT_EQ(watched.figures.size(), watched.steps.empty() ? 1U : 2U) << label;
      const std::size_t first_of_second =
          watched.passes.size() == 2 ? watched.passes[1] : watched.steps.size();
      for (std::size_t i = 0; i < first_of_second; ++i) {
        const WatchedStep& step = watched.steps[i];
        if (step.access == WatchedStep::write && step.list_or_index >= 1 &&
            step.list_or_index <= count) {
          values[static_cast<std::size_t>(step.list_or_index - 1)] =
              static_cast<std::int16_t>(step.value);
        }
      }
      std::vector<std::int16_t> sorted(watched.random_values.begin(), watched.random_values.end());
      if (program.declared.order == declared::Order::ascending) {
        std::ranges::sort(sorted);
      } else {
        std::ranges::sort(sorted, std::greater<>());
      }
      EXPECT_EQ(values, sorted) << label << ": the first sort's writes";
    }
  }
}

}  // namespace
