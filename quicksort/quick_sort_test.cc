// The quicksort: its order, and its figures against worked examples of the
// chain of last activations.
#include "quicksort/quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "sort_data/testing/element_values.h"

namespace quicksort {
namespace {

using sort_data::testing::run_of;
using sort_data::testing::untouched;
using sort_data::testing::Values;

// Sorts `values` as elements[1..n] of a fresh array with quick_sort(1, n) and
// checks that the cells above n are not written.
Values sorted_by_quick_sort(const Values& values, Counters& counters) {
  ElementArray elements{};
  const auto n = static_cast<std::int16_t>(values.size());
  sort_data::testing::load(elements, values);
  quick_sort(elements, 1, n, counters);
  EXPECT_TRUE(sort_data::testing::untouched_above(elements, n));
  return sort_data::testing::values_in(elements, n);
}

TEST(QuickSort, GivesTheFiguresOfTheChainOfLastActivations) {
  const struct {
    std::vector<std::int16_t> before, after;
    std::int32_t c, m;
  } cases[] = {
      {{42}, {42}, 2, 2},
      {{1, 5}, {1, 5}, 2, 3},
      {{5, 1}, {1, 5}, 3, 3},
      {{5, 5}, {5, 5}, 3, 3},
      {{3, 1, 2}, {1, 2, 3}, 8, 9},
      {{47, 3, 85}, {3, 47, 85}, 7, 9},
      {{3, 47, 85}, {3, 47, 85}, 4, 4},
      {{7, 7, 7, 7}, {7, 7, 7, 7}, 12, 12},
      // Chain (1,10), (6,10), (9,10); all six activations together would give 66 and 71.
      {run_of(0, 9), run_of(0, 9), 44, 46},
      {run_of(9, 0), run_of(0, 9), 45, 46},
      // Chain (1,5), then the second call (3,5), then that one's only call, the
      // first (3,4); the off-chain (1,2) would add 2 and 3.
      {{1, 3, 2, 5, 4}, {1, 2, 3, 4, 5}, 20, 21},
      {{-3, 5, -30000}, {-30000, -3, 5}, 8, 7},
  };
  for (const auto& c : cases) {
    Counters counters{999, 999};  // every activation starts from zero
    EXPECT_EQ(sorted_by_quick_sort(c.before, counters), c.after);
    EXPECT_EQ(counters.c, c.c) << ::testing::PrintToString(c.before);
    EXPECT_EQ(counters.m, c.m) << ::testing::PrintToString(c.before);
  }
}

TEST(QuickSort, EmptyRangeTouchesNothing) {
  for (const int right : {0, -1, -25536}) {
    ElementArray elements{};
    for (int k = 1; k <= max_elements; ++k) elements[k] = untouched;
    Counters counters{3, 3};
    quick_sort(elements, 1, static_cast<std::int16_t>(right), counters);
    for (int k = 1; k <= max_elements; ++k) ASSERT_EQ(elements[k], untouched) << right;
    EXPECT_EQ(counters.c, 0) << right;
    EXPECT_EQ(counters.m, 0) << right;
  }
}

TEST(QuickSort, SortsAStretchAndLeavesTheCellsAroundIt) {
  ElementArray elements{};
  const std::vector<std::int16_t> values = {9, 4, 4, 0, 7, 1};
  for (int k = 1; k <= 10; ++k) elements[k] = untouched;
  for (std::size_t k = 0; k < values.size(); ++k) elements[static_cast<int>(k) + 3] = values[k];
  Counters counters;
  quick_sort(elements, 3, 8, counters);
  std::vector<std::int16_t> after;
  for (int k = 1; k <= 10; ++k) after.push_back(elements[k]);
  EXPECT_EQ(after, (std::vector<std::int16_t>{untouched, untouched, 0, 1, 4, 4, 7, 9, untouched,
                                              untouched}));
}

// Random values of every count sort correctly, and a call's figures are its
// own, whatever the call before left in the counters: the same from 999 as
// from 0, on the random values and again on the sorted ones.
TEST(QuickSort, SortsRandomValuesWithFiguresOfItsOwn) {
  std::mt19937 engine(11);
  for (int n : {2, 3, 9, 10, 11, 99, 100, 257, 499, 500}) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    auto expected = values;
    std::sort(expected.begin(), expected.end());
    for (const Values& input : {values, expected}) {
      Counters from_zero;
      Counters from_before{999, 999};
      EXPECT_EQ(sorted_by_quick_sort(input, from_zero), expected) << n;
      EXPECT_EQ(sorted_by_quick_sort(input, from_before), expected) << n;
      EXPECT_EQ(from_before.c, from_zero.c) << n;
      EXPECT_EQ(from_before.m, from_zero.m) << n;
    }
  }
}

}  // namespace
}  // namespace quicksort
