/*
 * Plays the whole shellsort dialogue on a scripted host, with typed input and preset draws, and
 * compares the screen it leaves with the expected text. Every screen ends in two reports, the
 * second from sorting the sorted values again. The texts are spelled out here, so a change in
 * flow.h must be repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_screen.h"
#include "shellsort/shellsort.h"

namespace shellsort {
namespace {

using console::testing::fields;
using console::testing::rows;
using console::testing::run_scripted;
using console::testing::screen_text;

const std::string prompt_row = "       Вводите колличество эллемнетов вмассиве:   ";
const std::string unsorted = "                                   Несортированный массив";
const std::string sorted = "                                   Отсортированный массив";

// Of the six blanks before М, four end report_gap and two begin the label.
std::string report1(int c, int m) {
  return " Несортированный массив - С= " + std::to_string(c) + ";      М=  " + std::to_string(m);
}
std::string report2(int c, int m) {
  return " Отсортированный массив - С= " + std::to_string(c) + ";      М = " + std::to_string(m);
}

TEST(ShellsortFlow, CountOfThree) {
  const auto result = run_scripted(run, "3\n", {47, 3, 85});
  EXPECT_EQ(result.status, 0);
  // Nothing ends the row of sorted values, so the first report follows 85 directly.
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "3", "", unsorted, "", "      47       3      85", "", sorted, "",
                  "       3      47      85" + report1(7, 1), report2(6, 0), ""}));
}

// Ten fields of 8 fill all 80 columns and the cursor wraps, so the same line ends leave two empty
// rows instead of one.
TEST(ShellsortFlow, CountOfTenFillsARowExactly) {
  const auto result = run_scripted(run, "10\n", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  const std::string unsorted_row = fields({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  const std::string sorted_row = fields({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row + "10", "", unsorted, "", unsorted_row, "", "", sorted, "", sorted_row,
                  report1(63, 9), report2(54, 0), ""}));
}

TEST(ShellsortFlow, CountOfZeroOrLessShowsNoValues) {
  const std::string expected_tail =
      rows({"", unsorted, "", "", "", sorted, "", report1(0, 0), report2(0, 0), ""});
  // 40000 must not be cut to the array's size: its low 16 bits, read as signed, are -25536.
  for (const std::string typed : {"0", "-3", "40000", "-2147483648"}) {
    const auto result = run_scripted(run, typed + "\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(screen_text(result.output), prompt_row + typed + "\n" + expected_tail) << typed;
  }
}

TEST(ShellsortFlow, EmptyLineBeforeTheCountMovesEverythingDownARow) {
  // The empty line gives no number, so reading goes on to the next, where only the 1 counts.
  const auto result = run_scripted(run, "\n   1  and the rest\n", {5});
  EXPECT_EQ(screen_text(result.output),
            rows({prompt_row, "   1  and the rest", "", unsorted, "", "       5", "", sorted, "",
                  "       5" + report1(0, 0), report2(0, 0), ""}));
}

}  // namespace
}  // namespace shellsort
