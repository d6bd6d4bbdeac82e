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
  };
}

}  // namespace shellsort
