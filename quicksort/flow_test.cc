#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_screen.h"
#include "quicksort/quick_sort.h"
#include "quicksort/quicksort.h"

namespace quicksort {
namespace {

using console::testing::fields;
using console::testing::rows;
using console::testing::run_scripted;
using console::testing::screen_text;

const std::string prompt_row = "Введите количество элементов в массиве:  ";
const std::string unsorted = std::string(30, ' ') + "Несортированный массив";
const std::string sorted = std::string(31, ' ') + "Отсортированный массив";

// The C and M of the labels are Latin.
std::string report1(int c, int m) {
  return "Несортированный массив - C=  " + std::to_string(c) + "  M=   " + std::to_string(m);
}
std::string report2(int c, int m) {
  return "Сортированный массив -   C=  " + std::to_string(c) + "  M=   " + std::to_string(m);
}

TEST(QuicksortFlow, CountOfThree) {
  const auto result = run_scripted(run, "3\n", {47, 3, 85});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "3", "", unsorted, fields({47, 3, 85}), sorted,
                  fields({3, 47, 85}) + report1(7, 9), report2(4, 4)}));
}

TEST(QuicksortFlow, CountOfTenPutsTheFirstReportOnARowOfItsOwn) {
  const auto result = run_scripted(run, "10\n", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  EXPECT_EQ(
      screen_text(result.output),
      rows({prompt_row + "10", "", unsorted, fields({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}), "", sorted,
            fields({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), report1(45, 46), report2(44, 46)}));
}

TEST(QuicksortFlow, CountOfElevenContinuesTheLastRowOfValues) {
  const auto result = run_scripted(run, "11\n", {50, 3, 99, 0, 42, 7, 7, 18, 61, 5, 30});
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "11", "", unsorted, fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}),
                  fields({30}), sorted, fields({0, 3, 5, 7, 7, 18, 30, 42, 50, 61}),
                  fields({99}) + report1(63, 68), report2(50, 51)}));
}

TEST(QuicksortFlow, CountOfSevenWrapsTheFirstReport) {
  const auto result = run_scripted(run, "7\n", {12, 95, 0, 44, 44, 3, 71});
  // The label starts in column 57; its first 24 characters fill the row.
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "7", "", unsorted, fields({12, 95, 0, 44, 44, 3, 71}), sorted,
                  fields({0, 3, 12, 44, 44, 71, 95}) + "Несортированный массив -",
                  " C=  32  M=   31", report2(21, 20)}));
}

TEST(QuicksortFlow, CountOfZeroOrLessShowsNoValues) {
  const std::string expected_tail = rows({"", unsorted, "", sorted, report1(0, 0), report2(0, 0)});
  for (const std::string typed : {"0", "-3", "40000", "-2147483648"}) {
    const auto result = run_scripted(run, typed + "\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result.output), prompt_row + typed + "\n" + expected_tail) << typed;
  }
}

// A host that lets two activations be open at once.
console::testing::ScriptedHost two_activations(std::string input, std::vector<int> draws) {
  console::testing::ScriptedHost host;
  host.input = std::move(input);
  host.random_values = std::move(draws);
  host.limit.activations = 2;
  return host;
}

TEST(QuicksortFlow, ExhaustedStackStopsWithError202) {
  // Sorted 0..9 opens (1,10), (1,4) and then (3,4): one more than the limit.
  auto host = two_activations("10\n\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  const auto result = run_scripted(host, run);
  EXPECT_EQ(result.status, 202);
  const auto screen = console::testing::render(result.output);
  ASSERT_EQ(screen.rows.size(), 6u);
  EXPECT_EQ(screen.rows[3], fields({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(screen.rows[4].starts_with("Runtime error 202 at ")) << screen.rows[4];
  EXPECT_EQ(screen.rows[5], "");

  // Two activations suffice for three values, and the stop left nothing open.
  auto three = two_activations("3\n", {47, 3, 85});
  EXPECT_EQ(run_scripted(three, run).status, 0);
}

}  // namespace
}  // namespace quicksort
