// The Shell sort: its order and its figures, and the sentinel cells it
// relies on.
#include "shellsort/shell_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "sort_data/testing/element_values.h"

namespace shellsort {
namespace {

using sort_data::testing::run_of;
using sort_data::testing::Values;

// Sorts `values` in a fresh array and checks the cells the sort must not write.
Values sorted_by_shell_sort(const Values& values, Counters& counters) {
  ElementArray elements{};
  const auto n = static_cast<std::int16_t>(values.size());
  sort_data::testing::load(elements, values);
  shell_sort(elements, n, counters);
  for (int k = lowest_index; k <= 0; ++k) EXPECT_EQ(elements[k], 0) << "sentinel " << k;
  EXPECT_TRUE(sort_data::testing::untouched_above(elements, n));
  return sort_data::testing::values_in(elements, n);
}

TEST(ShellSort, GivesItsFiguresForSmallInputs) {
  const struct {
    std::vector<std::int16_t> before, after;
    std::int32_t c, m;
  } cases[] = {
      {{}, {}, 0, 0},
      {{42}, {42}, 0, 0},
      {{1, 5}, {1, 5}, 2, 0},
      {{5, 1}, {1, 5}, 3, 1},
      {{3, 2, 1}, {1, 2, 3}, 7, 1},
      {{1, 2, 3}, {1, 2, 3}, 6, 0},
      {{7, 7, 7, 7}, {7, 7, 7, 7}, 10, 0},
      {run_of(0, 9), run_of(0, 9), 54, 0},
      {run_of(9, 0), run_of(0, 9), 63, 9},
      {std::vector<std::int16_t>(10, 0), std::vector<std::int16_t>(10, 0), 54, 0},
  };
  for (const auto& c : cases) {
    Counters counters{999, 999};  // a call starts from zero whatever was there
    EXPECT_EQ(sorted_by_shell_sort(c.before, counters), c.after);
    EXPECT_EQ(counters.c, c.c) << c.before.size();
    EXPECT_EQ(counters.m, c.m) << c.before.size();
  }
}

TEST(ShellSort, NegativeCountTouchesNothing) {
  ElementArray elements{};
  elements[1] = 5;
  Counters counters{3, 3};
  shell_sort(elements, -7, counters);
  EXPECT_EQ(elements[1], 5);
  EXPECT_EQ(counters.c, 0);
  EXPECT_EQ(counters.m, 0);
}

// Random values of every count sort correctly; M counts the moves, and a
// second call on the result reports the sorted-input figures.
TEST(ShellSort, SortsRandomValuesAndReportsSortedInputFigures) {
  std::mt19937 engine(7);
  for (int n : {2, 5, 7, 8, 9, 10, 11, 99, 100, 257, 499, 500}) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    auto expected = values;
    std::sort(expected.begin(), expected.end());
    Counters first;
    const auto sorted = sorted_by_shell_sort(values, first);
    EXPECT_EQ(sorted, expected) << n;
    int insertions = 0;
    for (int h : {8, 7, 5, 2, 1}) insertions += std::max(0, n - h);
    EXPECT_EQ(first.c, first.m + 2 * insertions) << n;

    Counters second;
    EXPECT_EQ(sorted_by_shell_sort(sorted, second), expected);
    EXPECT_EQ(second.m, 0);
    EXPECT_EQ(second.c, n >= 8 ? 10 * n - 46 : 2 * insertions) << n;
  }
}

}  // namespace
}  // namespace shellsort
