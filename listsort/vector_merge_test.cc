#include "listsort/vector_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace listsort {
namespace {

using Values = std::vector<std::int16_t>;  // a run in order

Values merged_by_eights(const Values& first, const Values& second) {
  Values merged;
  merge_runs_by_eights(first.data(), second.data(), first.size(),
                       [&merged](std::int16_t value) { merged.push_back(value); });
  return merged;
}

Values merged_by_std(const Values& first, const Values& second) {
  Values merged(first.size() + second.size());
  std::merge(first.begin(), first.end(), second.begin(), second.end(), merged.begin());
  return merged;
}

// Runs of every length the sort gives it and some it does not (24, 40),
// with the extremes of 16 bits and many repeats, or values from all of
// them: the same values as std::merge, in the same order.
TEST(VectorMerge, GivesTheValuesOfTheMerge) {
  std::mt19937 engine(8);
  const std::int16_t choices[] = {-32768, -32767, -1, 0, 1, 10, 99, 32766, 32767};
  std::uniform_int_distribution<std::size_t> choice(0, std::size(choices) - 1);
  std::uniform_int_distribution<int> any(-32768, 32767);
  const std::size_t sizes[] = {8, 16, 24, 32, 40, 64, 128, 256};
  for (const std::size_t size : sizes) {
    for (int round = 0; round < 100; ++round) {
      Values first(size);
      Values second(size);
      for (Values* run : {&first, &second}) {
        for (auto& value : *run) {
          value = static_cast<std::int16_t>(round % 2 == 0 ? choices[choice(engine)] : any(engine));
        }
        std::sort(run->begin(), run->end());
      }
      EXPECT_EQ(merged_by_eights(first, second), merged_by_std(first, second)) << size;
    }
  }
}

// Runs that take turns in whole stretches or value by value, or are one
// value throughout: the choice of the next eight is made right at each
// point where a run runs out.
TEST(VectorMerge, RunsThatTakeTurnsOrRunOut) {
  constexpr std::size_t size = 32;
  const auto run = [](int start, int step) {
    Values values(size);
    for (std::size_t i = 0; i < size; ++i) {
      values[i] = static_cast<std::int16_t>(start + step * static_cast<int>(i));
    }
    return values;
  };
  const struct {
    Values first, second;
  } cases[] = {
      {run(0, 1), run(100, 1)},  // all of the first one comes before the second
      {run(100, 1), run(0, 1)},  // and after it
      {run(0, 2), run(1, 2)},    // value by value
      {run(0, 16), run(8, 16)},  // eight by eight
      {run(5, 0), run(5, 0)},    // one value
      {run(0, 0), run(-1, 1)},   // one value among rising ones
      {run(-32768, 1), run(32767 - 31, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(merged_by_eights(c.first, c.second), merged_by_std(c.first, c.second))
        << c.first.front() << " " << c.second.front();
  }
}

}  // namespace
}  // namespace listsort
