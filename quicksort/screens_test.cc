// quicksort's rows in the shared tables of screens (tests/array_programs):
// its own texts (flow.h) in the layout of its screens.
#include <cstdint>
#include <string>
#include <vector>

#include "console/testing/virtual_terminal.h"
#include "quicksort/flow.h"
#include "tests/array_programs/screens.h"

namespace quicksort {
namespace {

using array_programs::ascending;
using array_programs::descending;
using array_programs::eleven;
using array_programs::number;
using console::testing::fields;
using console::testing::rows;
using console::testing::shown;

const std::string prompt_shown = shown(prompt);
const std::string unsorted = shown(unsorted_title);
const std::string sorted = shown(sorted_title);
std::string report1(int c, int m) {
  return shown(unsorted_label) + number(c) + shown(label_gap) + shown(m_label) + number(m);
}
std::string report2(int c, int m) {
  return shown(sorted_label) + number(c) + shown(label_gap) + shown(m_label) + number(m);
}

// The method: partition around the middle value with strict scans and an
// exchange where they stop; each call starts its counters afresh and, as it
// returns, adds the sums i + j and left + right, each as a 16-bit value.
// Its invariant is checked after every round of the scans, with the depth
// of the call (1 for the first).
void quick_method(array_programs::MethodModel& a, int left, int right, int depth = 1) {
  a.c = 0;
  a.m = 0;
  if (left > right) return;
  int i = left;
  int j = right;
  const int pivot = a.read((left + right) / 2);
  do {
    while (a.read(i) < pivot) ++i;
    while (pivot < a.read(j)) --j;
    if (i <= j) {
      const int at_i = a.read(i);
      const int at_j = a.read(j);
      a.write(i, at_j);
      a.write(j, at_i);
      ++i;
      --j;
    }
    a.check(
        "partitioned",
        {{"left", left}, {"right", right}, {"i", i}, {"j", j}, {"pivot", pivot}, {"depth", depth}});
  } while (i <= j);
  if (left < j) quick_method(a, left, j, depth + 1);
  if (i < right) quick_method(a, i, right, depth + 1);
  a.c += static_cast<std::int16_t>(i + j);
  a.m += static_cast<std::int16_t>(left + right);
}

void both_sorts(array_programs::MethodModel& a, int n) {
  quick_method(a, 1, n);
  quick_method(a, 1, n);
}

}  // namespace

array_programs::Screens screens() {
  return {
      .screens =
          {
              {"3",
               {47, 3, 85},
               rows({prompt_shown + "3", "", unsorted, fields({47, 3, 85}), sorted,
                     fields({3, 47, 85}) + report1(7, 9), report2(4, 4)})},
              {"10", descending,
               rows({prompt_shown + "10", "", unsorted, fields(descending), "", sorted,
                     fields(ascending), report1(45, 46), report2(44, 46)})},
              {"11", eleven,
               rows({prompt_shown + "11", "", unsorted, fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}),
                     fields({30}), sorted, fields({0, 3, 5, 7, 7, 18, 30, 42, 50, 61}),
                     fields({99}) + report1(63, 68), report2(50, 51)})},
              // The label starts in column 57; its first 24 characters fill the row.
              {"7",
               {12, 95, 0, 44, 44, 3, 71},
               rows({prompt_shown + "7", "", unsorted, fields({12, 95, 0, 44, 44, 3, 71}), sorted,
                     fields({0, 3, 12, 44, 44, 71, 95}) + "Несортированный массив -",
                     " C=  32  M=   31", report2(21, 20)})},
          },
      .no_values = rows({"", unsorted, "", sorted, report1(0, 0), report2(0, 0)}),
      .labels =
          {
              {"unsorted_label", unsorted_label, "C", "C"},
              // Its first letter, the С of "Сортированный", is Cyrillic.
              {"sorted_label", sorted_label, "C", "C"},
              {"m_label", m_label, "M", "M"},
          },
      .method = both_sorts,
      .worked =
          {
              // 7 3: the pivot 7 (the middle of 1..2 is 1); neither scan
              // moves; 7 and 3 exchanged. Then 3 7: the pivot 3, the right
              // scan passes 7, and 3 is exchanged with itself. After each
              // exchange the scans have passed the range: the check sees
              // i above j. The counters stand at 0 until each call returns.
              {{7, 3},
               {{'r', 1, 7, 0, 0},
                {'r', 1, 7, 0, 0},
                {'r', 2, 3, 0, 0},
                {'r', 1, 7, 0, 0},
                {'r', 2, 3, 0, 0},
                {'w', 1, 3, 0, 0},
                {'w', 2, 7, 0, 0},
                {'k', 0, 0, 0, 0, "partitioned left=1 right=2 i=2 j=1 pivot=7 depth=1"},
                {'r', 1, 3, 0, 0},
                {'r', 1, 3, 0, 0},
                {'r', 2, 7, 0, 0},
                {'r', 1, 3, 0, 0},
                {'r', 1, 3, 0, 0},
                {'r', 1, 3, 0, 0},
                {'w', 1, 3, 0, 0},
                {'w', 1, 3, 0, 0},
                {'k', 0, 0, 0, 0, "partitioned left=1 right=2 i=2 j=0 pivot=3 depth=1"}}},
          },
  };
}

}  // namespace quicksort
