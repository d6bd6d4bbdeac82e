// The merge sort: its passes, its trace, the order of equal values and the
// cells it makes and releases.
#include "listsort/merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "listsort/cell_store.h"
#include "listsort/invariant.h"
#include "listsort/testing.h"

namespace listsort {
namespace {

using testing::list_text;
using testing::make_list;
using testing::run_on_console;
using testing::Values;
using testing::values_of;

struct Block {
  Values first, second;
};
using Trace = std::vector<Block>;

struct Sorted {
  std::string output;  // the trace as it left the program
  Values result;
};

// Sorts `input` on a scripted console and checks that only the result's
// cells are left alive.
Sorted sort(const Values& input) {
  Sorted sorted;
  sorted.output = run_on_console([&] {
                    const std::size_t alive = cells_alive();
                    NumberCell* result = merge_sort_list(make_list(input));
                    sorted.result = values_of(result);
                    EXPECT_EQ(cells_alive(), alive + input.size());
                    free_list(result);
                    EXPECT_EQ(cells_alive(), alive);
                  }).output;
  return sorted;
}

std::string trace_text(const Trace& trace) {
  std::string text;
  for (const Block& block : trace) {
    text += list_text(block.first) + "\n" + list_text(block.second) + "\n\n";
  }
  return text;
}

// A plain model of the sort on vectors, every group cut out by
// position: the trace and result that merge_sort_list must give.
Values merged(const Values& a, const Values& b) {
  Values out;
  std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));  // b only if b < a
  return out;
}
Values group(const Values& list, std::size_t start, std::size_t count) {
  if (start > list.size()) return {};
  return Values(list.begin() + static_cast<long>(start - 1),
                list.begin() + static_cast<long>(std::min(list.size(), start - 1 + count)));
}
struct Reference {
  Trace trace;
  Values result;
};
Reference reference_sort(const Values& input) {
  Trace trace(1);
  for (std::size_t i = 0; i < input.size(); ++i) {
    (i % 2 == 0 ? trace[0].first : trace[0].second).push_back(input[i]);
  }
  const std::size_t n = input.size(), half = n / 2 + n % 2;
  for (std::size_t k = 1; 2 * k <= n; k *= 2) {
    const Block& old = trace.back();
    Block next;
    for (std::size_t p = 1; p <= half; p += 2 * k) {
      const Values r1 = merged(group(old.first, p, k), group(old.second, p, k));
      const Values r2 = merged(group(old.first, p + k, k), group(old.second, p + k, k));
      next.first.insert(next.first.end(), r1.begin(), r1.end());
      next.second.insert(next.second.end(), r2.begin(), r2.end());
    }
    trace.push_back(next);
  }
  return {trace, merged(trace.back().first, trace.back().second)};
}

TEST(MergeSortList, GivesTheTraceOfEachPassForSmallLists) {
  const struct {
    Values input;
    Trace trace;
    Values result;
  } cases[] = {
      {{42, 17, 88, 23, 65, 10, 57},
       {{{42, 88, 65, 57}, {17, 23, 10}},
        {{17, 42, 10, 65}, {23, 88, 57}},
        {{17, 23, 42, 88}, {10, 57, 65}}},
       {10, 17, 23, 42, 57, 65, 88}},
      {{42, 17, 88, 23, 65, 10, 57, 31, 76},
       {{{42, 88, 65, 57, 76}, {17, 23, 10, 31}},
        {{17, 42, 10, 65, 76}, {23, 88, 31, 57}},
        {{17, 23, 42, 88, 76}, {10, 31, 57, 65}},
        {{10, 17, 23, 31, 42, 57, 65, 88}, {76}}},
       {10, 17, 23, 31, 42, 57, 65, 76, 88}},
      {{64}, {{{64}, {}}}, {64}},
      {{30, 20}, {{{30}, {20}}, {{20, 30}, {}}}, {20, 30}},
      {{30, 20, 10}, {{{30, 10}, {20}}, {{20, 30}, {10}}}, {10, 20, 30}},
      {{50, 40, 30, 20, 10},
       {{{50, 30, 10}, {40, 20}}, {{40, 50, 10}, {20, 30}}, {{20, 30, 40, 50}, {10}}},
       {10, 20, 30, 40, 50}},
      {{55, 55, 31, 12, 55, 90},
       {{{55, 31, 55}, {55, 12, 90}}, {{55, 55, 55, 90}, {12, 31}}, {{12, 31, 55, 55}, {55, 90}}},
       {12, 31, 55, 55, 55, 90}},
      {{80, 70, 60, 50, 40, 30, 20, 10},
       {{{80, 60, 40, 20}, {70, 50, 30, 10}},
        {{70, 80, 30, 40}, {50, 60, 10, 20}},
        {{50, 60, 70, 80}, {10, 20, 30, 40}},
        {{10, 20, 30, 40, 50, 60, 70, 80}, {}}},
       {10, 20, 30, 40, 50, 60, 70, 80}},
      {{}, {{{}, {}}}, {}},
  };
  for (const auto& c : cases) {
    const Sorted sorted = sort(c.input);
    EXPECT_EQ(sorted.output, trace_text(c.trace)) << c.input.size();
    EXPECT_EQ(sorted.result, c.result) << c.input.size();
    EXPECT_EQ(trace_text(reference_sort(c.input).trace), sorted.output) << c.input.size();
  }
}

// Every length up to 70 and some longer ones with uneven last runs
// (642 = 512 + 128 + 2), on signed values with many repeats, and inputs in
// order and in reverse order.
TEST(MergeSortList, TraceOfEveryLengthMatchesAPlainModelOnVectors) {
  std::mt19937 engine(2024);
  std::uniform_int_distribution<int> value(-40, 40);
  std::vector<Values> inputs;
  std::vector<std::size_t> lengths = {256, 642, 1000, 1025};
  for (std::size_t n = 1; n <= 70; ++n) lengths.push_back(n);
  for (const std::size_t n : lengths) {
    Values v(n);
    for (auto& x : v) x = static_cast<std::int16_t>(value(engine));
    inputs.push_back(v);
  }
  for (const std::size_t n : {16u, 642u}) {
    Values v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::int16_t>(i);
    inputs.push_back(v);
    std::reverse(v.begin(), v.end());
    inputs.push_back(v);
  }
  for (const Values& input : inputs) {
    const Sorted sorted = sort(input);
    Values expected = input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted.result, expected) << input.size();
    EXPECT_EQ(sorted.output, trace_text(reference_sort(input).trace)) << input.size();
  }
}

// 16,384 to 32,767 values: the split and 14 passes; the last pass leaves one
// run in each working list.
TEST(MergeSortList, LargestListTakesFourteenPasses) {
  Values input(32767);
  std::mt19937 engine(7);
  for (auto& x : input) x = static_cast<std::int16_t>(engine() % 90 + 10);
  const Sorted sorted = sort(input);
  Values expected = input;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted.result, expected);
  const Reference reference = reference_sort(input);
  EXPECT_EQ(sorted.output, trace_text(reference.trace));
  ASSERT_EQ(reference.trace.size(), 15u);
  EXPECT_EQ(reference.trace.back().first.size(), 16384u);
  EXPECT_EQ(reference.trace.back().second.size(), 16383u);
}

}  // namespace
}  // namespace listsort

namespace listsort {
namespace {

// The check of the sort's invariant, on lists where it holds and where it
// does not: a check that passes whatever the lists hold would let a broken
// merge run on.
TEST(MergeSortList, RunsInOrderCheck) {
  const struct {
    testing::Values values;
    std::int32_t k;
    bool holds;
  } cases[] = {
      {{}, 1, true},
      {{5}, 1, true},
      {{9, 1, 8}, 1, true},
      {{1, 9, 2, 8}, 2, true},
      {{9, 1, 2, 8}, 2, false},
      {{1, 9, 8, 2}, 2, false},
      {{1, 9, 2}, 2, true},  // the last run shorter
      {{1, 2, 3, 0}, 4, false},
      {{1, 2, 2, 3}, 4, true},
  };
  for (const auto& c : cases) {
    NumberCell* list = testing::make_list(c.values);
    EXPECT_EQ(runs_in_order(list, c.k), c.holds) << "k = " << c.k << ", case " << &c - cases;
    free_list(list);
  }
}

}  // namespace
}  // namespace listsort
