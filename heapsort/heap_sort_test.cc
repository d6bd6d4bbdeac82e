// The heap sort: its order, and its figures against the worked examples and
// against a plain count.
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

using sort_data::testing::run_of;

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
      {run_of(1, 5), {run_of(5, 1), 10, 17}, {run_of(5, 1), 10, 18}},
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

// The figures counted plainly, without the sort: C and M count one per
// parent sifted and one per pass, and M also one per step of a sift. With
// all values equal every sift stops at its first step; with any values a
// sift from parent s in a heap of `last` takes at least one step and at most
// one per level below s.
TEST(HeapSort, CountsOneStepPerLevelThatASiftGoesDown) {
  std::mt19937 engine(11);
  for (int n = 1; n <= 500; n += (n < 40 ? 1 : 7)) {
    int passes = std::max(n - 1, 1);
    int parents = 0;
    int most_steps = 0;
    for (int last = n; last >= 2; --last) {
      for (int s = last / 2; s >= 1; --s) {
        ++parents;
        for (int below = s * 2; below <= last; below *= 2) ++most_steps;
      }
    }
    Sorting equal;
    equal.load(std::vector<std::int16_t>(static_cast<std::size_t>(n), 7));
    equal.sort_again();
    EXPECT_EQ(equal.counters.c, parents + passes) << n;
    EXPECT_EQ(equal.counters.m, parents + parents + passes) << n;

    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    Sorting random;
    random.load(values);
    for (int round = 0; round < 2; ++round) {  // random values, then the same sorted
      random.sort_again();
      EXPECT_EQ(random.counters.c, parents + passes) << n;
      EXPECT_GE(random.counters.m, parents + parents + passes) << n;
      EXPECT_LE(random.counters.m, most_steps + parents + passes) << n;
    }
  }
}

}  // namespace
}  // namespace heapsort
