// The merge sort watched: every copy onto the end of a list and every
// comparison of two heads, with the places that the lists give them, the
// dialogue as when no one watches; worked by hand for three values, and by
// a model of the method (plain vectors of places, no code of the sort's)
// for every length up to 70 and a few long lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/watch.h"
#include "listsort/flow.h"

namespace listsort {
namespace {

using console::WatchedStep;
using console::testing::run_scripted;
using console::testing::ScriptedHost;

// A step as the CSV shows it, with the place it is copied from (or that of
// the other head); a check with its state.
std::string shown(const WatchedStep& step) {
  if (step.access == WatchedStep::check)
    return "check " + console::testing::state_words(step.state);
  const std::string access = step.access == WatchedStep::copy ? "copy" : "compare";
  return access + " " + std::to_string(step.value) + " at " + std::to_string(step.list_or_index) +
         ":" + std::to_string(step.position) + " from " + std::to_string(step.c_or_from_list) +
         ":" + std::to_string(step.m_or_from_position);
}

TEST(WatchedListsort, CopiesAndComparisonsInTheirPlaces) {
  ScriptedHost watched;
  watched.watching = true;
  watched.input = "3\n\n";
  watched.random_values = {20, 0, 10};  // 30, 10, 20
  const auto seen = run_scripted(watched, run);
  EXPECT_EQ(seen.output, run_scripted(run, "3\n\n", {20, 0, 10}).output);
  ASSERT_EQ(watched.watched_values, (std::vector<std::vector<std::int16_t>>{{30, 10, 20}}));
  std::vector<std::string> steps;
  steps.reserve(watched.steps.size());
  for (const WatchedStep& step : watched.steps) steps.push_back(shown(step));
  EXPECT_EQ(steps,
            (std::vector<std::string>{
                // The split: one at a time, to lists 1 and 2 in turn.
                "copy 30 at 1:1 from 0:1", "copy 10 at 2:1 from 0:2", "copy 20 at 1:2 from 0:3",
                // The pass of groups of one, its runs of one checked in order
                // first: 30 against 10 onto list 3; 20 alone onto list 4.
                "check runs_in_order k=1 n=3", "compare 10 at 2:1 from 1:1",
                "copy 10 at 3:1 from 2:1", "copy 30 at 3:2 from 1:1", "copy 20 at 4:1 from 1:2",
                // The last merge, of lists 3 and 4, into list 5.
                "compare 10 at 3:1 from 4:1", "copy 10 at 5:1 from 3:1",
                "compare 20 at 4:1 from 3:2", "copy 20 at 5:2 from 4:1", "copy 30 at 5:3 from 3:2",
                // The result checked: one run of 3 in order.
                "check runs_in_order n=3"}));
  // A pass begins at the first step and after each output of lists.
  EXPECT_EQ(watched.passes, (std::vector<std::size_t>{0, 3, 8}));
  for (const WatchedStep& step : watched.steps) {
    EXPECT_STREQ(step.file, step.access == WatchedStep::check ? "merge_sort.cc" : "number_list.cc");
  }
}

// The method as its steps show it, with a list a vector of values and a
// place in it a list's number and a position from 1. The list taken is 0;
// each list made gets the next number: the two of the split, the two of
// each pass, the merged one. The runs are checked before each pass, and the
// result after the last merge.
class Method {
 public:
  explicit Method(const std::vector<std::int16_t>& values) : lists_{values} {}

  std::vector<std::string> sort() {
    const auto n = static_cast<int>(lists_[0].size());
    int first = make();
    int second = make();
    for (int i = 0; i < n; ++i) copy(i % 2 == 0 ? first : second, 0, i);
    for (int k = 1; 2 * k <= n; k *= 2) {
      steps_.push_back("check runs_in_order k=" + std::to_string(k) + " n=" + std::to_string(n));
      const int new_first = make();
      const int new_second = make();
      int taken_a = 0;
      int taken_b = 0;
      const int first_length = length(first);
      for (int p = 1; p <= first_length; p += 2 * k) {
        merge(new_first, first, second, taken_a, taken_b, k);
        merge(new_second, first, second, taken_a, taken_b, k);
      }
      first = new_first;
      second = new_second;
    }
    const int merged = make();
    int taken_a = 0;
    int taken_b = 0;
    merge(merged, first, second, taken_a, taken_b, n);
    steps_.push_back("check runs_in_order n=" + std::to_string(n));
    return steps_;
  }

 private:
  int make() {
    lists_.emplace_back();
    return static_cast<int>(lists_.size()) - 1;
  }
  static std::string place(int list, int at) {
    return std::to_string(list) + ":" + std::to_string(at + 1);
  }
  void copy(int onto, int from, int at) {
    const std::int16_t value = lists_[static_cast<std::size_t>(from)][static_cast<std::size_t>(at)];
    auto& target = lists_[static_cast<std::size_t>(onto)];
    steps_.push_back("copy " + std::to_string(value) + " at " +
                     place(onto, static_cast<int>(target.size())) + " from " + place(from, at));
    target.push_back(value);
  }
  int length(int list) const {
    return static_cast<int>(lists_[static_cast<std::size_t>(list)].size());
  }
  std::int16_t value(int list, int at) const {
    return lists_[static_cast<std::size_t>(list)][static_cast<std::size_t>(at)];
  }
  // The next `count` values of lists a and b (or fewer, at their ends),
  // head against head onto `onto`; of equal heads the one of a goes first.
  void merge(int onto, int a, int b, int& taken_a, int& taken_b, int count) {
    const int end_a = std::min(taken_a + count, length(a));
    const int end_b = std::min(taken_b + count, length(b));
    while (taken_a < end_a && taken_b < end_b) {
      const bool b_first = value(a, taken_a) > value(b, taken_b);
      const int list = b_first ? b : a;
      const int at = b_first ? taken_b : taken_a;
      const int other = b_first ? a : b;
      const int other_at = b_first ? taken_a : taken_b;
      steps_.push_back("compare " + std::to_string(value(list, at)) + " at " + place(list, at) +
                       " from " + place(other, other_at));
      copy(onto, list, at);
      ++(b_first ? taken_b : taken_a);
    }
    for (; taken_a < end_a; ++taken_a) copy(onto, a, taken_a);
    for (; taken_b < end_b; ++taken_b) copy(onto, b, taken_b);
  }

  std::vector<std::vector<std::int16_t>> lists_;
  std::vector<std::string> steps_;
};

TEST(WatchedListsort, StepsAsTheMethodMakesThem) {
  std::vector<int> counts;
  for (int n = 1; n <= 70; ++n) counts.push_back(n);
  counts.insert(counts.end(), {127, 128, 129, 1000, 1025});
  for (const int n : counts) {
    for (const int shape : {0, 1, 2}) {
      std::vector<int> draws;
      draws.reserve(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        draws.push_back(shape == 0 ? (i * 37 + 11) % 90 : shape == 1 ? 89 - i % 90 : (i * 5) % 3);
      }
      ScriptedHost watched;
      watched.watching = true;
      watched.input = std::to_string(n) + "\n\n";
      watched.random_values = draws;
      ASSERT_EQ(run_scripted(watched, run).status, 0);
      ASSERT_EQ(watched.watched_values.size(), 1U);
      std::vector<std::string> steps;
      steps.reserve(watched.steps.size());
      for (const WatchedStep& step : watched.steps) steps.push_back(shown(step));
      const auto method = Method(watched.watched_values[0]).sort();
      ASSERT_EQ(steps.size(), method.size()) << n << " values of shape " << shape;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(steps[i], method[i]) << n << " values of shape " << shape << ", step " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace listsort
