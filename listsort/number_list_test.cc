// The list operations one by one, each on fresh lists.
#include "listsort/number_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "listsort/cell_store.h"
#include "listsort/testing.h"

namespace listsort {
namespace {

using testing::list_text;
using testing::make_list;
using testing::run_on_console;
using testing::Values;
using testing::values_of;
using Lists = std::vector<Values>;

// Each helper runs one operation on fresh lists, checks that the lists it was
// given are unchanged, and releases everything it made.
Lists split(const Values& input, std::int16_t group_size) {
  const SplitLists lists = split_list(make_list(input), group_size);  // input released by split
  Lists result = {values_of(lists.first), values_of(lists.second)};
  free_list(lists.first);
  free_list(lists.second);
  return result;
}

Lists take(const Values& input, std::int16_t start, std::int16_t count) {
  NumberCell* list = make_list(input);
  NumberCell* group = take_group(list, start, count);
  EXPECT_EQ(values_of(list), input);
  Lists result = {values_of(group)};
  free_list(group);
  free_list(list);
  return result;
}

Lists merge(const Values& first, const Values& second) {
  NumberCell* a = make_list(first);
  NumberCell* b = make_list(second);
  NumberCell* merged = merge_lists(a, b);
  EXPECT_EQ(values_of(a), first);
  EXPECT_EQ(values_of(b), second);
  Lists result = {values_of(merged)};
  free_list(merged);
  free_list(a);
  free_list(b);
  return result;
}

// The merged groups, then what is left of each list; the cells taken are
// released on the way.
Lists merge_next(const Values& first, const Values& second, std::int32_t count) {
  NumberCell* a = make_list(first);
  NumberCell* b = make_list(second);
  const std::size_t alive = cells_alive();
  NumberCell* merged = nullptr;
  const ListEnd end = merge_next_groups(a, b, count, new_list(merged));
  EXPECT_EQ(cells_alive(), alive);  // one new cell for every one released
  EXPECT_EQ(*end.link, nullptr);
  Lists result = {values_of(merged), values_of(a), values_of(b)};
  free_list(merged);
  free_list(a);
  free_list(b);
  return result;
}

Lists length(const Values& input) {
  NumberCell* list = make_list(input);
  Lists result = {{list_length(list)}};
  free_list(list);
  return result;
}

// Every operation gives its lists and keeps no cell of its own.
class NumberListOperation : public ::testing::Test {
 protected:
  void SetUp() override { alive_ = cells_alive(); }
  void TearDown() override { EXPECT_EQ(cells_alive(), alive_); }

 private:
  std::size_t alive_ = 0;
};

TEST_F(NumberListOperation, SplitDealsGroupsAlternately) {
  const struct {
    Values input;
    std::int16_t group_size;
    Lists expected;
  } cases[] = {
      {{42, 17, 88, 23, 65, 10, 57}, 1, {{42, 88, 65, 57}, {17, 23, 10}}},
      {{1, 2, 3, 4, 5, 6, 7}, 2, {{1, 2, 5, 6}, {3, 4, 7}}},
      {{1, 2, 3, 4, 5, 6, 7}, 3, {{1, 2, 3, 7}, {4, 5, 6}}},
      {{5}, 1, {{5}, {}}},
      {{}, 1, {{}, {}}},
      {{1, 2, 3}, 0, {{1, 3}, {2}}},  // a group size of 0 counts as 1
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.input, c.group_size), c.expected) << c.group_size;
}

TEST_F(NumberListOperation, TakeGroupCopiesPositions) {
  const struct {
    Values input;
    std::int16_t start, count;
    Values expected;
  } cases[] = {
      {{10, 20, 30, 40, 50}, 2, 3, {20, 30, 40}},
      {{10, 20, 30, 40, 50}, 5, 2, {50}},
      {{10, 20, 30, 40, 50}, 6, 1, {}},
      {{10, 20, 30}, 1, 9, {10, 20, 30}},
      {{}, 1, 1, {}},
      {{10, 20}, 1, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(take(c.input, c.start, c.count), Lists{c.expected}) << c.start << "," << c.count;
  }
}

TEST_F(NumberListOperation, MergeTakesHeadAgainstHead) {
  const struct {
    Values first, second, expected;
  } cases[] = {
      {{20, 50}, {20, 30}, {20, 20, 30, 50}},  // a tie takes the first list's value
      {{20, 10}, {20}, {20, 10, 20}},          // ties decide the order
      {{50, 10}, {30}, {30, 50, 10}},          // unsorted lists: still head against head
      {{-5, 3, 32767}, {-32768, 100}, {-32768, -5, 3, 100, 32767}},
      {{8}, {3}, {3, 8}},  // one value each
      {{3}, {8}, {3, 8}},
      {{5}, {5}, {5, 5}},
      {{32767}, {-32768}, {-32768, 32767}},
      {{-32768}, {32767}, {-32768, 32767}},
      {{}, {7}, {7}},
      {{7}, {}, {7}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(merge(c.first, c.second), Lists{c.expected});
}

TEST_F(NumberListOperation, MergeNextGroupsLeavesTheRestOfBothLists) {
  const struct {
    Values first, second;
    std::int32_t count;
    Lists expected;  // the merged run, then what is left of each list
  } cases[] = {
      {{9, 1, 5}, {2, 3, 4}, 2, {{2, 3, 9, 1}, {5}, {4}}},
      {{9}, {}, 2, {{9}, {}, {}}},
      {{9, 1}, {2, 3}, 1, {{2, 9}, {1}, {3}}},  // one value of each
      {{2, 1}, {9, 3}, 1, {{2, 9}, {1}, {3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(merge_next(c.first, c.second, c.count), c.expected);
}

// The merge of the next groups is, by its definition, merge_lists of the
// groups that take_group copies from the front of both lists; the rest of
// each list is what follows its group.
TEST_F(NumberListOperation, MergeNextGroupsIsTheMergeOfTheTakenGroups) {
  std::mt19937 engine(5);
  for (int round = 0; round < 200; ++round) {
    const auto random_values = [&] {
      Values values(engine() % 12);
      for (auto& v : values) v = static_cast<std::int16_t>(static_cast<int>(engine() % 9) - 4);
      return values;
    };
    const Values first = random_values();
    const Values second = random_values();
    const auto count = static_cast<std::int16_t>(1 + engine() % 6);
    const Values taken_first = take(first, 1, count).front();
    const Values taken_second = take(second, 1, count).front();
    const Values rest_first(first.begin() + static_cast<std::ptrdiff_t>(taken_first.size()),
                            first.end());
    const Values rest_second(second.begin() + static_cast<std::ptrdiff_t>(taken_second.size()),
                             second.end());
    const Lists expected = {merge(taken_first, taken_second).front(), rest_first, rest_second};
    EXPECT_EQ(merge_next(first, second, count), expected)
        << ::testing::PrintToString(first) << " " << ::testing::PrintToString(second) << " "
        << count;
  }
}

TEST_F(NumberListOperation, LengthCountsTheCells) {
  EXPECT_EQ(length({}), Lists{{0}});
  EXPECT_EQ(length({3, 1, 2}), Lists{{3}});
}

TEST(NumberList, FreeingTheEmptyListDoesNothing) {
  const std::size_t alive = cells_alive();
  free_list(nullptr);
  EXPECT_EQ(cells_alive(), alive);
}

TEST(NumberList, PrintListWritesEightColumnFieldsAndNoLineEnd) {
  const auto show = [](const Values& values) {
    return run_on_console([&] {
             NumberCell* list = make_list(values);
             print_list(list);
             free_list(list);
           })
        .output;
  };
  EXPECT_EQ(show({7, 42, 100}), "       7      42     100");
  EXPECT_EQ(show({}), "");
  EXPECT_EQ(show({-21703}), "  -21703");
  const Values eleven = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(show(eleven), list_text(eleven));  // the eleventh starts the next row
  EXPECT_EQ(list_text(eleven).find('\n'), 80u);
}

TEST(NumberList, RandomListSeedsOnceAndHoldsAtLeastOneValue) {
  const struct {
    std::int16_t count;
    std::size_t values;
  } cases[] = {{0, 1}, {-5, 1}, {-32768, 1}, {1, 1}, {2, 2}, {25, 25}};
  for (const auto& c : cases) {
    std::vector<int> draws;
    Values expected;
    for (std::size_t i = 0; i < c.values; ++i) {
      draws.push_back(static_cast<int>(i * 89 % 90));  // 0, 89, 88, ...
      expected.push_back(static_cast<std::int16_t>(i * 89 % 90 + 10));
    }
    console::testing::ScriptedHost host;
    host.random_values = draws;
    Values made;
    const auto result = console::testing::run_scripted(host, [&] {
      NumberCell* list = make_random_list(c.count);
      made = values_of(list);
      free_list(list);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(made, expected) << c.count;
    EXPECT_EQ(host.random_limits, std::vector<int>(c.values, 90)) << c.count;
    EXPECT_EQ(host.seeds, 1);
    EXPECT_TRUE(host.seeded_before_first_draw);
  }
}

}  // namespace
}  // namespace listsort
