#include "heapsort/heap_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "sort_data/testing/element_values.h"

namespace heapsort {
namespace {

// The state heap_sort works on. It writes its counter line, so each sort
// runs as a program on a scripted console.
struct Sorting {
  ElementArray elements;
  std::int16_t count = 0;
  Counters counters;

  void load(const std::vector<std::int16_t>& values) {
    count = static_cast<std::int16_t>(values.size());
    sort_data::testing::load(elements, values);
  }

  // Sorts the loaded values once more; gives them after the sort and checks
  // the counter line and the cells above the count.
  std::vector<std::int16_t> sort_again() {
    counters = Counters{999, 999};  // every call starts from zero
    const auto result =
        console::testing::run_scripted([this] { heap_sort(elements, count, counters); }, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output,
              "C=  " + std::to_string(counters.c) + "; M=  " + std::to_string(counters.m) + "\n");
    EXPECT_TRUE(sort_data::testing::untouched_above(elements, count));
    return sort_data::testing::values_in(elements, count);
  }
};

struct Sorted {
  std::vector<std::int16_t> after;
  std::int32_t c, m;
};

TEST(HeapSort, GivesTheFiguresOfTheFirstAndTheSecondSort) {
  const struct {
    std::vector<std::int16_t> before;
    Sorted first, second;
  } cases[] = {
      {{42}, {{42}, 1, 1}, {{42}, 1, 1}},
      {{3, 9}, {{9, 3}, 2, 3}, {{9, 3}, 2, 3}},
      {{9, 3}, {{9, 3}, 2, 3}, {{9, 3}, 2, 3}},
      {{5, 3, 8, 1}, {{8, 5, 3, 1}, 7, 12}, {{8, 5, 3, 1}, 7, 12}},
      {{0, 99, 0, 99, 50}, {{99, 99, 50, 0, 0}, 10, 16}, {{99, 99, 50, 0, 0}, 10, 18}},
      {{1, 2, 3, 4, 5}, {{5, 4, 3, 2, 1}, 10, 17}, {{5, 4, 3, 2, 1}, 10, 18}},
      {{7, 7, 7, 7}, {{7, 7, 7, 7}, 7, 11}, {{7, 7, 7, 7}, 7, 11}},
      // Between the equal children of 9 the left one is taken, and the sift
      // goes on to the 5 below it: one more step than by the right one.
      {{9, 1, 1, 5}, {{9, 5, 1, 1}, 7, 12}, {{9, 5, 1, 1}, 7, 12}},
      {{47, 3, 85}, {{85, 47, 3}, 4, 6}, {{85, 47, 3}, 4, 6}},
  };
  for (const auto& c : cases) {
    const auto name = ::testing::PrintToString(c.before);
    Sorting sorting;
    sorting.load(c.before);
    for (const Sorted& expected : {c.first, c.second}) {
      EXPECT_EQ(sorting.sort_again(), expected.after) << name;
      EXPECT_EQ(sorting.counters.c, expected.c) << name;
      EXPECT_EQ(sorting.counters.m, expected.m) << name;
    }
  }
}

TEST(HeapSort, NoElementsMakesNoPassAndStillWritesTheLine) {
  for (const int n : {0, -1, -25536}) {
    Sorting sorting;
    sorting.load({});
    sorting.count = static_cast<std::int16_t>(n);
    EXPECT_EQ(sorting.sort_again(), std::vector<std::int16_t>{});
    EXPECT_EQ(sorting.counters.c, 0) << n;
    EXPECT_EQ(sorting.counters.m, 0) << n;
  }
}

// Random values of every count end largest first, and C depends on the count
// alone: one per parent sifted (k div 2 over the passes) and one per pass.
TEST(HeapSort, SortsRandomValuesLargestFirst) {
  std::mt19937 engine(5);
  for (int n : {2, 3, 9, 10, 11, 99, 100, 257, 499, 500}) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    auto expected = values;
    std::sort(expected.begin(), expected.end(), std::greater<>());
    int c = 0;
    for (int k = 2; k <= n; ++k) c += k / 2 + 1;
    Sorting sorting;
    sorting.load(values);
    EXPECT_EQ(sorting.sort_again(), expected) << n;
    EXPECT_EQ(sorting.counters.c, c) << n;
    EXPECT_EQ(sorting.sort_again(), expected) << n;
    EXPECT_EQ(sorting.counters.c, c) << n;
  }
}

}  // namespace
}  // namespace heapsort
