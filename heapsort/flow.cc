// The heapsort dialogue: the count, the values before and after the sort, the counter lines.
#include "heapsort/flow.h"
#include "console/console.h"
#include "heapsort/heap_sort.h"
#include "sort_data/count.h"

namespace heapsort {
namespace {

void show_array(std::string_view title, const ElementArray& elements, std::int16_t n) {
  console::write_text(title);
  console::write_line();
  console::write_line();
  console::write_ints(elements.range(1, n), 8);
}

}  // namespace

void run() {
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
  for (int i = 1; i <= n; ++i) elements[i] = static_cast<std::int16_t>(console::random_below(100));
  show_array(unsorted_title, elements, n);
  console::write_line();
  // Both sorts step by step, where someone watches them.
  const sort_data::WatchedSorts watched(elements, n, counters);
  heap_sort(elements, n, counters);  // writes the first counter line
  console::write_line();
  show_array(sorted_title, elements, n);
  heap_sort(elements, n, counters);  // the second, after the values
  console::read_line();
}

}  // namespace heapsort
