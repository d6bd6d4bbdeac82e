// The quicksort: its order, and its figures against the worked examples and
// a plain count of the chain of last activations.
#include "quicksort/quick_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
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

// The figures counted plainly, without the sort's resets: only the chain of
// last activations is walked, each one partitioned as the sort does it, then
// on to its second range if it has one, else to its first. (The first range
// of an activation lies apart from its second, so it need not be sorted
// before the chain goes on.)
Counters chain_figures(Values v) {
  v.insert(v.begin(), 0);  // v[1..n]
  Counters figures;
  int left = 1;
  int right = static_cast<int>(v.size()) - 1;
  for (;;) {
    int i = left;
    int j = right;
    const std::int16_t pivot = v[static_cast<std::size_t>((left + right) / 2)];
    do {
      while (v[static_cast<std::size_t>(i)] < pivot) ++i;
      while (pivot < v[static_cast<std::size_t>(j)]) --j;
      if (i <= j) std::swap(v[static_cast<std::size_t>(i++)], v[static_cast<std::size_t>(j--)]);
    } while (i <= j);
    figures.c += i + j;
    figures.m += left + right;
    if (i < right) {
      left = i;
    } else if (left < j) {
      right = j;
    } else {
      return figures;
    }
  }
}

TEST(QuickSort, ThePlainCountOfTheChainMeetsTheWorkedExamples) {
  const Counters sorted_ten = chain_figures(run_of(0, 9));
  EXPECT_EQ(sorted_ten.c, 44);
  EXPECT_EQ(sorted_ten.m, 46);
  const Counters equal_four = chain_figures({7, 7, 7, 7});
  EXPECT_EQ(equal_four.c, 12);
  EXPECT_EQ(equal_four.m, 12);
}

// Random values of every count sort correctly, and both calls, on the random
// values and again on the sorted ones, give the figures counted plainly,
// whatever the call before left in the counters.
TEST(QuickSort, SortsRandomValuesAndGivesThePlainlyCountedFigures) {
  std::mt19937 engine(11);
  for (int n : {2, 3, 9, 10, 11, 99, 100, 257, 499, 500}) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    auto expected = values;
    std::sort(expected.begin(), expected.end());
    Counters first{999, 999};
    const auto sorted = sorted_by_quick_sort(values, first);
    EXPECT_EQ(sorted, expected) << n;
    EXPECT_EQ(first.c, chain_figures(values).c) << n;
    EXPECT_EQ(first.m, chain_figures(values).m) << n;

    Counters second{first};
    EXPECT_EQ(sorted_by_quick_sort(sorted, second), expected);
    EXPECT_EQ(second.c, chain_figures(sorted).c) << n;
    EXPECT_EQ(second.m, chain_figures(sorted).m) << n;
  }
}

}  // namespace
}  // namespace quicksort
