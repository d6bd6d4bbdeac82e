// The quicksort dialogue: the count, the values before and after the sort, the two reports.
#include "quicksort/flow.h"
#include "console/console.h"
#include "quicksort/quick_sort.h"
#include "sort_data/count.h"

namespace quicksort {
namespace {

void show_array(std::string_view title, const ElementArray& elements, std::int16_t element_count) {
  console::write_text(title);
  console::write_line();
  console::write_ints(elements.range(1, element_count), 8);
}

// Ends no line: the first report is followed by a second sort, the second
// by the wait for Enter.
void report(std::string_view label, const Counters& counters) {
  console::write_text(label);
  console::write_int(counters.c, 0);
  console::write_text(label_gap);
  console::write_text(m_label);
  console::write_int(counters.m, 0);
}

}  // namespace

void run() {
  ElementArray elements{};
  std::int16_t element_count = 0;
  Counters counters{};

  console::clear_screen();
  console::write_text(prompt);
  element_count = sort_data::count_in_use(console::read_int_line(), max_elements);
  console::randomize(element_count);
  for (int k = 1; k <= element_count; ++k)
    elements[k] = static_cast<std::int16_t>(console::random_below(100));
  console::write_line();
  show_array(unsorted_title, elements, element_count);
  const sort_data::WatchedSorts watched(elements, element_count, counters);  // both, if watched
  quick_sort(elements, 1, element_count, counters);
  console::write_line();
  show_array(sorted_title, elements, element_count);
  report(unsorted_label, counters);
  quick_sort(elements, 1, element_count, counters);
  console::write_line();
  report(sorted_label, counters);
  console::read_line();
}

}  // namespace quicksort
