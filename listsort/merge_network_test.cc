#include "listsort/merge_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "listsort/cell_store.h"
#include "listsort/number_list.h"
#include "listsort/testing.h"

namespace listsort {
namespace {

using testing::Values;
using testing::values_of;

// A network that merges every pair of runs of 0s and 1s in order merges
// every pair of runs in order (the 0-1 principle): all (size + 1)^2 of them.
template <std::size_t size>
void expect_merges_every_pair_of_zero_one_runs() {
  for (std::size_t ones_first = 0; ones_first <= size; ++ones_first) {
    for (std::size_t ones_second = 0; ones_second <= size; ++ones_second) {
      std::array<std::int16_t, 2 * size> values{};
      for (std::size_t i = size - ones_first; i < size; ++i) values[i] = 1;
      for (std::size_t i = 2 * size - ones_second; i < 2 * size; ++i) values[i] = 1;
      merge_runs<size>(values);
      EXPECT_TRUE(std::is_sorted(values.begin(), values.end()))
          << size << ": " << ones_first << " and " << ones_second << " ones";
    }
  }
}

TEST(MergeNetwork, MergesEveryPairOfZeroOneRuns) {
  expect_merges_every_pair_of_zero_one_runs<1>();
  expect_merges_every_pair_of_zero_one_runs<2>();
  expect_merges_every_pair_of_zero_one_runs<4>();
  expect_merges_every_pair_of_zero_one_runs<8>();
  expect_merges_every_pair_of_zero_one_runs<16>();
}

// The values themselves, the extremes of 16 bits and repeats among them,
// come out as std::merge gives them.
template <std::size_t size>
void expect_same_values_as_merge(std::mt19937& engine) {
  const std::int16_t choices[] = {-32768, -32767, -1, 0, 1, 10, 99, 32766, 32767};
  std::uniform_int_distribution<std::size_t> choice(0, std::size(choices) - 1);
  for (int round = 0; round < 200; ++round) {
    std::array<std::int16_t, 2 * size> values;
    for (auto& value : values) value = choices[choice(engine)];
    std::sort(values.begin(), values.begin() + size);
    std::sort(values.begin() + size, values.end());
    std::array<std::int16_t, 2 * size> expected;
    std::merge(values.begin(), values.begin() + size, values.begin() + size, values.end(),
               expected.begin());
    merge_runs<size>(values);
    EXPECT_EQ(values, expected) << size;
  }
}

TEST(MergeNetwork, GivesTheValuesOfTheMerge) {
  std::mt19937 engine(866);
  expect_same_values_as_merge<1>(engine);
  expect_same_values_as_merge<2>(engine);
  expect_same_values_as_merge<4>(engine);
  expect_same_values_as_merge<8>(engine);
  expect_same_values_as_merge<16>(engine);
}

// Head against head, as merge_lists does it, on vectors.
Values head_against_head(const Values& first, const Values& second) {
  Values merged;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < first.size() && j < second.size()) {
    merged.push_back(second[j] < first[i] ? second[j++] : first[i++]);
  }
  merged.insert(merged.end(), first.begin() + static_cast<std::ptrdiff_t>(i), first.end());
  merged.insert(merged.end(), second.begin() + static_cast<std::ptrdiff_t>(j), second.end());
  return merged;
}

// A list of `values` made in `block`.
NumberCell* list_in(CellBlock& block, const Values& values) {
  NumberCell* list = nullptr;
  NumberCell** end = &list;
  for (const std::int16_t value : values) {
    *end = block.make(value);
    end = &(*end)->next;
  }
  return list;
}

// `size` values from `start` on, rising by `step`, with the values at
// positions `swap` and `swap` + 1 exchanged when `swap` is given.
Values run_of(std::size_t size, int start, int step, std::size_t swap = SIZE_MAX) {
  Values values(size);
  for (std::size_t i = 0; i < size; ++i) {
    values[i] = static_cast<std::int16_t>(start + step * static_cast<int>(i));
  }
  if (swap < size && swap + 1 < size) std::swap(values[swap], values[swap + 1]);
  return values;
}

// The merge of groups in blocks, as the sort makes it: groups in order of
// the lengths that go through the network or eight at a time, groups out
// of order (which must not), and groups of unequal lengths, each followed
// by more values that stay in the lists.
TEST(MergeNetwork, GroupsInBlocksMergeHeadAgainstHead) {
  const struct {
    Values first, second;
  } cases[] = {
      {run_of(16, 10, 2), run_of(16, 11, 2)},
      {run_of(16, 10, 2, 14), run_of(16, 11, 2)},  // out of order at the end of a group
      {run_of(16, 10, 2), run_of(16, 11, 2, 0)},   // and at the start
      {run_of(256, -32768, 256), run_of(256, -32767, 255)},
      {run_of(256, 0, 1), run_of(256, 0, 1, 127)},
      {run_of(24, 0, 1), run_of(24, 5, 1)},  // a multiple of 8 the sort does not give
      {run_of(32, 0, 1), run_of(16, 0, 2)},
      {{20}, {10}},
      {{10}, {10}},
      {{32767}, {-32768}},
      {{10, 40}, {20, 30}},
      {{40, 10}, {30, 20}},  // out of order: still head against head
      {{10, 20, 30, 40}, {15, 25, 35, 45}},
      {{10, 20, 30, 40}, {15, 25, 45, 35}},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {-1, 2, 2, 9, 10, 11, 12, 32767}},
      {{1, 2, 3, 4, 5, 6, 8, 7}, {-1, 2, 2, 9, 10, 11, 12, 32767}},
      {{1, 3, 5}, {2, 4, 6}},  // a length the network is not made for
      {{5, 6}, {1}},           // unequal lengths
  };
  for (const auto& c : cases) {
    const Values rest = {77, 88};
    Values first = c.first;
    Values second = c.second;
    first.insert(first.end(), rest.begin(), rest.end());
    second.insert(second.end(), rest.begin(), rest.end());
    CellBlock input(first.size() + second.size());
    NumberCell* a = list_in(input, first);
    NumberCell* b = list_in(input, second);
    const std::size_t made = c.first.size() + c.second.size();
    CellBlock output(made);
    NumberCell* merged = nullptr;
    NumberCell** end =
        merge_next_groups(a, static_cast<std::int32_t>(c.first.size()), b,
                          static_cast<std::int32_t>(c.second.size()), &merged, output);
    EXPECT_EQ(*end, nullptr);
    EXPECT_EQ(values_of(merged), head_against_head(c.first, c.second)) << c.first.size();
    EXPECT_EQ(values_of(a), rest);
    EXPECT_EQ(values_of(b), rest);
    input.give_back_room();
    output.give_back_room();
  }
}

}  // namespace
}  // namespace listsort
