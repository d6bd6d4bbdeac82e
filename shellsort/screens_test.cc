// shellsort's rows in the shared tables of screens (tests/array_programs):
// its own texts (flow.h) in the layout of its screens.
#include <string>
#include <vector>

#include "console/testing/virtual_terminal.h"
#include "shellsort/flow.h"
#include "tests/array_programs/screens.h"

namespace shellsort {
namespace {

using array_programs::ascending;
using array_programs::descending;
using array_programs::number;
using console::testing::fields;
using console::testing::rows;
using console::testing::shown;

const std::string prompt_shown = shown(prompt);
const std::string unsorted = shown(unsorted_title);
const std::string sorted = shown(sorted_title);
std::string report1(int c, int m) {
  return shown(unsorted_report) + number(c) + shown(report_gap) + shown(unsorted_m_label) +
         number(m);
}
std::string report2(int c, int m) {
  return shown(sorted_report) + number(c) + shown(report_gap) + shown(sorted_m_label) + number(m);
}

// The method: Shell sort with the steps 8, 7, 5, 2, 1, each chain's
// insertion ending at a sentinel cell of 0 below elements[1]; C counts one
// per move and two per value taken and stored back, M one per move. Its
// invariant is checked once x is taken, before the scan.
void shell_method(array_programs::MethodModel& a, int n) {
  a.c = 0;
  a.m = 0;
  for (const int h : {8, 7, 5, 2, 1}) {
    for (int i = h + 1; i <= n; ++i) {
      const int x = a.read(i);
      int j = i - h;
      a.check("chains_in_order", {{"h", h}, {"i", i}, {"j", j}, {"x", x}});
      while (a.read(j) > x) {
        a.write(j + h, a.read(j));
        j -= h;
        a.c += 1;
        a.m += 1;
      }
      a.write(j + h, x);
      a.c += 2;
    }
  }
}

void both_sorts(array_programs::MethodModel& a, int n) {
  shell_method(a, n);
  shell_method(a, n);
}

}  // namespace

array_programs::Screens screens() {
  return {
      .screens =
          {
              {"3",
               {47, 3, 85},
               rows({prompt_shown + "3", "", unsorted, "", fields({47, 3, 85}), "", sorted, "",
                     fields({3, 47, 85}) + report1(7, 1), report2(6, 0), ""})},
              // A full row of values: two empty rows before the second
              // title, and the first report at the left edge.
              {"10", descending,
               rows({prompt_shown + "10", "", unsorted, "", fields(descending), "", "", sorted, "",
                     fields(ascending), report1(63, 9), report2(54, 0), ""})},
              {"\n   1  and the rest",
               {5},
               rows({prompt_shown, "   1  and the rest", "", unsorted, "", fields({5}), "", sorted,
                     "", fields({5}) + report1(0, 0), report2(0, 0), ""})},
          },
      .no_values = rows({"", unsorted, "", "", "", sorted, "", report1(0, 0), report2(0, 0), ""}),
      .labels =
          {
              {"unsorted_report", unsorted_report, "\x91", ""},
              {"sorted_report", sorted_report, "\x91", ""},
              {"unsorted_m_label", unsorted_m_label, "\x8C", ""},
              {"sorted_m_label", sorted_m_label, "\x8C", ""},
          },
      .method = both_sorts,
      .worked =
          {
              // 7 3: x = 3 held, its chain below it (7 alone) checked in
              // order, 7 moved up past it (C and M one each),
              // the sentinel's 0 read, 3 stored (C two more); then 3 7
              // again, where 3 is no greater than 7.
              {{7, 3},
               {{'r', 2, 3, 0, 0},
                {'k', 0, 0, 0, 0, "chains_in_order h=1 i=2 j=1 x=3"},
                {'r', 1, 7, 0, 0},
                {'r', 1, 7, 0, 0},
                {'w', 2, 7, 0, 0},
                {'r', 0, 0, 1, 1},
                {'w', 1, 3, 1, 1},
                {'r', 2, 7, 0, 0},
                {'k', 0, 0, 0, 0, "chains_in_order h=1 i=2 j=1 x=7"},
                {'r', 1, 3, 0, 0},
                {'w', 2, 7, 0, 0}}},
          },
  };
}

}  // namespace shellsort
