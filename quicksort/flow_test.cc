// quicksort's dialogue where it differs from the other array programs: its
// recursion stops at the stack's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "quicksort/flow.h"

namespace {

using console::testing::fields;
using console::testing::run_scripted;

// quicksort's recursion with a stack that holds two activations: sorted
// 0..9 opens (1,10), (1,4) and then (3,4), one more than the limit, while
// three values need no more than two.
TEST(QuicksortFlow, QuicksortStopsWithError202WhenTheStackIsExhausted) {
  const std::vector<int> ascending = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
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
