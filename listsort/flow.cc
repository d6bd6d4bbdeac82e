// The listsort dialogue: the count, the list drawn, its merge sort pass by pass, the sorted list.
#include "listsort/flow.h"
#include "console/console.h"
#include "listsort/cell_store.h"
#include "listsort/merge_sort.h"
#include "listsort/number_list.h"
#include "sort_data/count.h"

namespace listsort {
void run() {
  const CellStore cells(console::limits().cells);  // where every list below lives
  // Program-level state, all 0 when the run starts.
  std::int16_t element_count = 0;
  NumberCell* input_list = nullptr;   // owned here until merge_sort_list takes it over
  NumberCell* result_list = nullptr;  // owned here; never released, the program just ends

  console::clear_screen();
  console::write_text(prompt);
  element_count = sort_data::low_16_bits(console::read_int_line());
  input_list = make_random_list(element_count);
  print_list(input_list);
  console::write_line();
  result_list = merge_sort_list(input_list);
  print_list(result_list);
  console::read_line();
}

}  // namespace listsort
