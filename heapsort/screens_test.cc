// heapsort's rows in the shared tables of screens (tests/array_programs):
// its own texts (flow.h) in the layout of its screens, the counter line
// that the sort writes among them.
#include <string>
#include <vector>

#include "console/testing/virtual_terminal.h"
#include "heapsort/flow.h"
#include "tests/array_programs/screens.h"

namespace heapsort {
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
std::string counter_line(int c, int m) {
  return shown(c_label) + number(c) + shown(m_label) + number(m);
}

}  // namespace

array_programs::Screens screens() {
  return {
      .screens =
          {
              {"3",
               {47, 3, 85},
               rows({prompt_shown + "3", "", unsorted, "", fields({47, 3, 85}), counter_line(4, 6),
                     "", sorted, "", fields({85, 47, 3}) + counter_line(4, 6), ""})},
              {"10", ascending,
               rows({prompt_shown + "10", "", unsorted, "", fields(ascending), "",
                     counter_line(34, 65), "", sorted, "", fields(descending), counter_line(34, 69),
                     ""})},
              {"11", eleven,
               rows({prompt_shown + "11", "", unsorted, "",
                     fields({50, 3, 99, 0, 42, 7, 7, 18, 61, 5}), fields({30}),
                     counter_line(40, 82), "", sorted, "",
                     fields({99, 61, 50, 42, 30, 18, 7, 7, 5, 3}),
                     fields({0}) + counter_line(40, 82), ""})},
          },
      .no_values =
          rows({"", unsorted, "", "", counter_line(0, 0), "", sorted, "", counter_line(0, 0), ""}),
      .labels =
          {
              {"c_label", c_label, "C", "C"},
              {"m_label", m_label, "M", "M"},
          },
  };
}

}  // namespace heapsort
