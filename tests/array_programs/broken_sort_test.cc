// A sort broken on purpose stops at the check of its invariant that the
// fault breaks, with the check's file and line and the variables it names,
// before it writes a wrong result: heapsort's sort with one comparison
// changed (broken_sorts.h, which this build makes).
#include <gtest/gtest.h>

#include <string>

#include "broken_sorts.h"
#include "console/testing/scripted_host.h"
#include "heapsort/heap_sort.h"

namespace {

void run_sort(const BrokenSort& broken) {
  console::testing::ScriptedHost host;
  console::testing::run_scripted(host, [&broken] {
    heapsort::ElementArray elements{};
    const std::int16_t values[] = {5, 3, 9, 1, 7, 2};
    for (int i = 1; i <= 6; ++i) elements[i] = values[i - 1];
    heapsort::Counters counters{};
    broken.sort(elements, 6, counters);
  });
}

TEST(BrokenSortDeathTest, StopsAtTheCheckItBreaks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const BrokenSort& broken : broken_sorts) {
    const std::string message = std::string("heap_sort\\.cc:") + std::to_string(broken.line) +
                                ": the invariant does not hold: " + broken.check +
                                "\\(.*\\), where ";
    EXPECT_DEATH(run_sort(broken), message) << broken.change;
  }
}

TEST(BrokenSortDeathTest, TheSortAsWrittenHoldsItsChecks) {
  heapsort::ElementArray elements{};
  const std::int16_t values[] = {5, 3, 9, 1, 7, 2};
  for (int i = 1; i <= 6; ++i) elements[i] = values[i - 1];
  console::testing::ScriptedHost host;
  console::testing::run_scripted(host, [&elements] {
    heapsort::Counters counters{};
    heapsort::heap_sort(elements, 6, counters);
  });
  const auto sorted = elements.range(1, 6);
  EXPECT_EQ(std::vector<int>(sorted.begin(), sorted.end()), (std::vector<int>{9, 7, 5, 3, 2, 1}));
}

}  // namespace
