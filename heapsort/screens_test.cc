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

// The method: on every pass a min-heap of elements[1..k] built anew, from
// its last parent back to the root, each parent's value x held while the
// hole moves down to the smaller child (the left one of equal children);
// then the root exchanged with elements[k]. M counts one per place looked
// at, one per x stored and one per pass; C one per sift and one per pass.
// Its invariants are checked after each sift, each rebuild and each pass.
void sift_down(array_programs::MethodModel& a, int s, int last) {
  int i = s;
  const int x = a.read(i);
  int j = 2 * i;
  for (;;) {
    if (j > last) break;
    a.m += 1;
    if (j < last) {
      const int right = a.read(j + 1);
      if (right < a.read(j)) j += 1;
    }
    if (x <= a.read(j)) break;
    a.write(i, a.read(j));
    i = j;
    j = 2 * i;
  }
  a.write(i, x);
  a.m += 1;
  a.c += 1;
  a.check("heap_order_on_path", {{"s", s}, {"i", i}, {"j", j}, {"x", x}, {"last", last}});
}

void heap_method(array_programs::MethodModel& a, int n) {
  a.c = 0;
  a.m = 0;
  if (n < 1) return;
  int k = n;
  do {  // one pass for n = 1 too
    for (int s = k / 2; s >= 1; --s) sift_down(a, s, k);
    a.check("min_heap", {{"last", k}});
    const int root = a.read(1);
    const int last = a.read(k);
    a.write(1, last);
    a.write(k, root);
    --k;
    a.m += 1;
    a.c += 1;
    a.check("sorted_tail", {{"k", k}, {"n", n}});
  } while (k >= 2);
}

void both_sorts(array_programs::MethodModel& a, int n) {
  heap_method(a, n);
  heap_method(a, n);
}

// The steps of one sort of 7 3, by hand; the sorted values are 7 3 again.
const std::vector<array_programs::MethodStep> seven_three = {
    {'r', 1, 7, 0, 0},
    {'r', 2, 3, 0, 1},
    {'r', 2, 3, 0, 1},
    {'w', 1, 3, 0, 1},
    {'w', 2, 7, 0, 1},
    {'k', 0, 0, 1, 2, "heap_order_on_path s=1 i=2 j=4 x=7 last=2"},
    {'k', 0, 0, 1, 2, "min_heap last=2"},
    {'r', 1, 3, 1, 2},
    {'r', 2, 7, 1, 2},
    {'w', 1, 7, 1, 2},
    {'w', 2, 3, 1, 2},
    {'k', 0, 0, 2, 3, "sorted_tail k=1 n=2"}};

std::vector<array_programs::MethodStep> twice(const std::vector<array_programs::MethodStep>& once) {
  std::vector<array_programs::MethodStep> steps = once;
  steps.insert(steps.end(), once.begin(), once.end());
  return steps;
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
      .method = both_sorts,
      .worked =
          {
              // 7 3: the root's 7 held; one child, 3, is smaller: it moves
              // up and 7 goes below (M one for the place, one for x, C one);
              // then the root, 3, exchanged with elements[2]. Then 7 3
              // again: the same sift, and the exchange puts 7 back first.
              {{7, 3}, twice(seven_three)},
          },
  };
}

}  // namespace heapsort
