/*
 * Plays the whole dialogue on a scripted console and compares the resulting screen row by row.
 * Each case gives the typed count and, where values are shown, the numbers to be drawn, which
 * fixes the figures of both sorts. The layout turns on whether the values fill their last row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_screen.h"
#include "heapsort/heapsort.h"

namespace heapsort {
namespace {

using console::testing::fields;
using console::testing::rows;
using console::testing::run_scripted;
using console::testing::screen_text;

// Spelled out again, not taken from flow.h, so an accidental change to the texts there fails here.
const std::string prompt_row = "       Вводите колличество эллемнетов вмассиве:   ";
const std::string unsorted = std::string(35, ' ') + "Несортированный массив";
const std::string sorted = std::string(35, ' ') + "Отсортированный массив";

// The C and M of the counter line are Latin.
std::string counter_line(int c, int m) {
  return "C=  " + std::to_string(c) + "; M=  " + std::to_string(m);
}

TEST(HeapsortFlow, CountOfThree) {
  const auto result = run_scripted(run, "3\n", {47, 3, 85});
  EXPECT_EQ(result.status, 0);
  // With k = 3 and then k = 2, each pass sifts one parent by one step: C is 2 + 2, M is 3 + 3.
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "3", "", unsorted, "", fields({47, 3, 85}), counter_line(4, 6), "",
                  sorted, "", fields({85, 47, 3}) + counter_line(4, 6), ""}));
}

TEST(HeapsortFlow, CountOfTenPutsBothCounterLinesOnRowsOfTheirOwn) {
  const auto result = run_scripted(run, "10\n", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Ten values of width 8 fill the row, so the line break after them leaves an empty one. The
  // second sort starts from descending values and sifts further: M rises to 69, C stays 34.
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "10", "", unsorted, "", fields({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), "",
                  counter_line(34, 65), "", sorted, "", fields({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}),
                  counter_line(34, 69), ""}));
}

TEST(HeapsortFlow, CountOfElevenPutsTheSecondCounterLineAfterTheLastValue) {
  const auto result = run_scripted(run, "11\n", {50, 3, 99, 0, 42, 7, 7, 18, 61, 5, 30});
  EXPECT_EQ(
      screen_text(result.output),
      rows({prompt_row + "11", "", unsorted, "", fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}),
            fields({30}), counter_line(40, 82), "", sorted, "",
            fields({99, 61, 50, 42, 30, 18, 7, 7, 5, 3}), fields({0}) + counter_line(40, 82), ""}));
}

TEST(HeapsortFlow, CountOfZeroOrLessShowsNoValues) {
  const std::string expected_tail =
      rows({"", unsorted, "", "", counter_line(0, 0), "", sorted, "", counter_line(0, 0), ""});
  // 40000 exceeds a 16-bit count and must also show no values, not be cut to 500.
  for (const std::string typed : {"0", "-3", "40000", "-2147483648"}) {
    const auto result = run_scripted(run, typed + "\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result.output), prompt_row + typed + "\n" + expected_tail) << typed;
  }
}

}  // namespace
}  // namespace heapsort
