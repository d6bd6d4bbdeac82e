#include "console/console.h"
#include "listsort/cell_store.h"
#include "listsort/listsort.h"
#include "listsort/merge_sort.h"
#include "listsort/number_list.h"
#include "sort_data/count.h"

namespace listsort {

void run() {
  // Program-level state, all 0 when the run starts.
  const CellStorage cells(console::limits().cells);  // of every list below
  std::int16_t element_count = 0;
  NumberCell* input_list = nullptr;   // owned here until merge_sort_list takes it over
  NumberCell* result_list = nullptr;  // owned here; never released, the program just ends

  console::clear_screen();                                           // 1
  console::write_text(prompt);                                       // 2
  element_count = sort_data::low_16_bits(console::read_int_line());  // 3
  input_list = make_random_list(element_count);                      // 4
  print_list(input_list);                                            // 5
  console::write_line();                                             // 5
  result_list = merge_sort_list(input_list);                         // 6
  print_list(result_list);                                           // 7
  console::read_line();                                              // 8
}  // 9: status 0

}  // namespace listsort
