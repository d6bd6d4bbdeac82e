// The shellsort dialogue: the count, the values before and after the sort, the two reports.
#include "shellsort/flow.h"
#include "console/console.h"
#include "shellsort/shell_sort.h"
#include "sort_data/count.h"

namespace shellsort {
namespace {

void show_array(std::string_view title, const ElementArray& elements, std::int16_t n) {
  console::write_text(title);
  console::write_line();
  console::write_line();
  console::write_ints(elements.range(1, n), 8);
}

void report(std::string_view label, std::string_view m_label, const Counters& counters) {
  console::write_text(label);
  console::write_int(counters.c, 0);
  console::write_text(report_gap);
  console::write_text(m_label);
  console::write_int(counters.m, 0);
  console::write_line();
}

}  // namespace

void run() {
  // Program-level state, all 0 when the run starts: the sentinel cells rely on it.
  ElementArray elements{};
  std::int32_t element_count = 0;
  std::int16_t n = 0;  // the count in use
  Counters counters{};

  console::clear_screen();
  console::write_text(prompt);
  element_count = console::read_int_line();
  n = sort_data::count_in_use(element_count, max_elements);
  console::write_line();
  console::randomize(n);
  for (int k = 1; k <= n; ++k) elements[k] = static_cast<std::int16_t>(console::random_below(100));
  show_array(unsorted_title, elements, n);
  console::write_line();
  // Both sorts step by step, where someone watches them.
  const sort_data::WatchedSorts watched(elements, n, counters);
  shell_sort(elements, n, counters);
  console::write_line();
  show_array(sorted_title, elements, n);
  report(unsorted_report, unsorted_m_label, counters);
  shell_sort(elements, n, counters);
  report(sorted_report, sorted_m_label, counters);
  console::read_line();
}

}  // namespace shellsort
