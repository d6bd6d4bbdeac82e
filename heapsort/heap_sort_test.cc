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

// The sort as first written, one sift at a time with 16-bit indices: the
// figures and the order of values that heap_sort must give.
Sorted plain_heap_sort(std::vector<std::int16_t> v) {
  std::int32_t c = 0, m = 0;
  const auto n = static_cast<std::int16_t>(v.size());
  v.insert(v.begin(), 0);  // v[1..n]
  const auto sift_down = [&](std::int16_t s, std::int16_t last) {
    std::int16_t i = s;
    const std::int16_t x = v[static_cast<std::size_t>(i)];
    auto j = static_cast<std::int16_t>(2 * i);
    bool stop = false;
    while (j <= last && !stop) {
      m += 1;
      const auto at = [&](int k) { return v[static_cast<std::size_t>(k)]; };
      j = static_cast<std::int16_t>(j + (j < last && at(j + 1) < at(j)));
      if (x <= at(j)) {
        stop = true;
      } else {
        v[static_cast<std::size_t>(i)] = at(j);
        i = j;
        j = static_cast<std::int16_t>(2 * i);
      }
    }
    v[static_cast<std::size_t>(i)] = x;
    m += 1;
    c += 1;
  };
  if (n >= 1) {
    std::int16_t k = n;
    do {
      for (auto s = static_cast<std::int16_t>(k / 2); s >= 1; --s) sift_down(s, k);
      std::swap(v[1], v[static_cast<std::size_t>(k)]);
      --k;
      m += 1;
      c += 1;
    } while (k >= 2);
  }
  v.erase(v.begin());
  return {v, c, m};
}

// Every count, random values and values already in either order: the same
// figures, sort after sort, as the sort as first written.
TEST(HeapSort, GivesTheFiguresOfThePlainSiftDown) {
  std::mt19937 engine(11);
  for (int n = 1; n <= 500; n += (n < 40 ? 1 : 7)) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(n));
    for (auto& v : values) v = static_cast<std::int16_t>(engine() % 100);
    for (const int order : {0, 1, 2}) {
      if (order == 1) std::sort(values.begin(), values.end());
      if (order == 2) std::sort(values.begin(), values.end(), std::greater<>());
      Sorting sorting;
      sorting.load(values);
      Sorted expected{values, 0, 0};
      for (int round = 0; round < 2; ++round) {
        expected = plain_heap_sort(expected.after);
        EXPECT_EQ(sorting.sort_again(), expected.after) << n;
        EXPECT_EQ(sorting.counters.c, expected.c) << n;
        EXPECT_EQ(sorting.counters.m, expected.m) << n;
      }
    }
  }
}

}  // namespace
}  // namespace heapsort
