// Each step's line is where the compiler finds the access: heapsort's sort,
// and the same file with one line more above its main loop (heap_sort.cc
// of this build's folder, whose namespace is heapsort_moved), watched on
// the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/watch.h"
#include "heapsort/heap_sort.h"

namespace heapsort_moved {
void heap_sort(heapsort::ElementArray& elements, std::int16_t n, heapsort::Counters& counters);
}

namespace {

using console::WatchedStep;

template <class Sort>
std::vector<WatchedStep> steps_of(Sort sort) {
  console::testing::ScriptedHost host;
  host.watching = true;
  console::testing::run_scripted(host, [sort] {
    heapsort::ElementArray elements{};
    const std::int16_t values[] = {5, 3, 9, 1, 7};
    for (int i = 1; i <= 5; ++i) elements[i] = values[i - 1];
    heapsort::Counters counters{};
    const sort_data::WatchedSorts watched(elements, 5, counters);
    sort(elements, 5, counters);
  });
  return host.steps;
}

TEST(TheLitLine, MovesWithALineAddedAboveTheLoop) {
  const auto before = steps_of(heapsort::heap_sort);
  const auto after = steps_of(heapsort_moved::heap_sort);
  ASSERT_EQ(before.size(), after.size());
  // The loop's own line, as its exchange's reads show: the first after
  // the lines of sift_down, which stand above it.
  int moved = 0;
  int stayed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].list_or_index, after[i].list_or_index) << i;
    EXPECT_EQ(before[i].value, after[i].value) << i;
    const int by = after[i].line - before[i].line;
    EXPECT_TRUE(by == 0 || by == 1)
        << "step " << i << ": line " << before[i].line << " became " << after[i].line;
    (by == 1 ? moved : stayed) += 1;
  }
  EXPECT_GT(moved, 0) << "the exchange below the new line moved";
  EXPECT_GT(stayed, 0) << "sift_down, above it, stayed";
  // Only what stands below the new line moved: every moved step is below
  // every one that stayed.
  int lowest_moved = 1 << 30;
  int highest_stayed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (after[i].line != before[i].line)
      lowest_moved = std::min(lowest_moved, before[i].line);
    else
      highest_stayed = std::max(highest_stayed, before[i].line);
  }
  EXPECT_LT(highest_stayed, lowest_moved);
}

}  // namespace
