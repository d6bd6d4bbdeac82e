#include "listsort/number_list.h"

#include <gtest/gtest.h>

#include <functional>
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
  NumberCell** end = merge_next_groups(a, b, count, &merged);
  EXPECT_EQ(cells_alive(), alive);  // one new cell for every one released
  EXPECT_EQ(*end, nullptr);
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

TEST(NumberList, OperationsGiveTheirListsAndKeepNoCell) {
  const struct {
    std::string what;
    std::function<Lists()> run;
    Lists expected;
  } cases[] = {
      {"split by 1",
       [] {
         return split({42, 17, 88, 23, 65, 10, 57}, 1);
       },
       {{42, 88, 65, 57}, {17, 23, 10}}},
      {"split by 2",
       [] {
         return split({1, 2, 3, 4, 5, 6, 7}, 2);
       },
       {{1, 2, 5, 6}, {3, 4, 7}}},
      {"split by 3",
       [] {
         return split({1, 2, 3, 4, 5, 6, 7}, 3);
       },
       {{1, 2, 3, 7}, {4, 5, 6}}},
      {"split of one value", [] { return split({5}, 1); }, {{5}, {}}},
      {"split of the empty list", [] { return split({}, 1); }, {{}, {}}},
      {"split by 0 counts as by 1",
       [] {
         return split({1, 2, 3}, 0);
       },
       {{1, 3}, {2}}},
      {"take within",
       [] {
         return take({10, 20, 30, 40, 50}, 2, 3);
       },
       {{20, 30, 40}}},
      {"take at the end",
       [] {
         return take({10, 20, 30, 40, 50}, 5, 2);
       },
       {{50}}},
      {"take past the end",
       [] {
         return take({10, 20, 30, 40, 50}, 6, 1);
       },
       {{}}},
      {"take all and more",
       [] {
         return take({10, 20, 30}, 1, 9);
       },
       {{10, 20, 30}}},
      {"take from the empty list", [] { return take({}, 1, 1); }, {{}}},
      {"take with count 0",
       [] {
         return take({10, 20}, 1, 0);
       },
       {{}}},
      {"merge ties: first list first",
       [] {
         return merge({20, 50}, {20, 30});
       },
       {{20, 20, 30, 50}}},
      {"merge ties decide the order",
       [] {
         return merge({20, 10}, {20});
       },
       {{20, 10, 20}}},
      {"merge unsorted: head against head",
       [] {
         return merge({50, 10}, {30});
       },
       {{30, 50, 10}}},
      {"merge signed",
       [] {
         return merge({-5, 3, 32767}, {-32768, 100});
       },
       {{-32768, -5, 3, 100, 32767}}},
      {"merge empty and one", [] { return merge({}, {7}); }, {{7}}},
      {"merge one and empty", [] { return merge({7}, {}); }, {{7}}},
      {"merge of two empty lists", [] { return merge({}, {}); }, {{}}},
      {"merge next groups",
       [] {
         return merge_next({9, 1, 5}, {2, 3, 4}, 2);
       },
       {{2, 3, 9, 1}, {5}, {4}}},
      {"merge next groups at the end", [] { return merge_next({9}, {}, 2); }, {{9}, {}, {}}},
      {"length of the empty list", [] { return length({}); }, {{0}}},
      {"length",
       [] {
         return length({3, 1, 2});
       },
       {{3}}},
  };
  for (const auto& c : cases) {
    const std::size_t alive = cells_alive();
    EXPECT_EQ(c.run(), c.expected) << c.what;
    EXPECT_EQ(cells_alive(), alive) << c.what;
  }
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
    static std::function<void()> body;
    body = [&] {
      NumberCell* list = make_random_list(c.count);
      made = values_of(list);
      free_list(list);
    };
    const auto result = console::testing::run_scripted(host, [] { body(); });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(made, expected) << c.count;
    EXPECT_EQ(host.random_limits, std::vector<int>(c.values, 90)) << c.count;
    EXPECT_EQ(host.seeds, 1);
    EXPECT_TRUE(host.seeded_before_first_draw);
  }
}

}  // namespace
}  // namespace listsort
