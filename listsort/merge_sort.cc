#include "listsort/merge_sort.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "console/console.h"
#include "listsort/cell_store.h"

namespace listsort {

namespace {

// The two working lists and how many values each holds.
struct WorkingLists {
  NumberCell* first = nullptr;
  std::int32_t first_length = 0;
  NumberCell* second = nullptr;
  std::int32_t second_length = 0;
};

// Each working list ends its own line, and an empty row follows the pair.
void show_working_lists(const WorkingLists& lists) {
  print_list(lists.first);
  console::write_line();
  print_list(lists.second);
  console::write_line();
  console::write_line();
}

// Merges the next `k` values of both old lists (or fewer, at their end)
// onto the new list that `end` closes; gives the link that closes it now
// and counts the values in `length`.
NumberCell** merge_next_run(WorkingLists& old, std::int32_t k, NumberCell** end,
                            std::int32_t& length, CellBlock& cells) {
  const std::int32_t from_first = std::min(k, old.first_length);
  const std::int32_t from_second = std::min(k, old.second_length);
  old.first_length -= from_first;
  old.second_length -= from_second;
  length += from_first + from_second;
  return merge_next_groups(old.first, from_first, old.second, from_second, end, cells);
}

// One pass with run length k over working lists whose first one held
// `first_length` values after the split. Each step merges positions
// p .. p+k-1 of both lists into a run for the new first list and positions
// p+k .. p+2k-1 into a run for the new second list, for p = 1, 1+2k, 1+4k,
// ... while p <= first_length.
//
// Invariant: at the start of every step `old` holds what is left of the old
// working lists, from position p on, and the two ends are the null links
// that close the new lists. The steps take their positions in increasing
// order without a gap, so the pass walks each old list once, and each run
// is merged straight onto the end of its new list as it is made. Every value
// takes part, so the pass reads every cell of the old lists for the last
// time; it makes the new lists in `cells`, and they are the caller's.
WorkingLists make_pass(WorkingLists old, std::int16_t first_length, std::int32_t k,
                       CellBlock& cells) {
  WorkingLists next;
  NumberCell** first_end = &next.first;
  NumberCell** second_end = &next.second;
  for (std::int32_t p = 1; p <= first_length;) {
    first_end = merge_next_run(old, k, first_end, next.first_length, cells);
    p += k;
    second_end = merge_next_run(old, k, second_end, next.second_length, cells);
    p += k;
  }
  assert(old.first == nullptr && old.second == nullptr);
  return next;
}

}  // namespace

// The working lists of each pass are made in a block of their own; once the
// next pass has read them, their room goes back whole, and the pass after
// it makes its lists there.
NumberCell* merge_sort_list(NumberCell* list) {
  const std::int16_t n = list_length(list);
  const auto first_length = static_cast<std::int16_t>(n / 2 + n % 2);
  const auto cell_count = static_cast<std::size_t>(n);
  CellBlock cells(cell_count);
  const SplitLists split = split_list(list, 1, cells);  // releases `list`; the sort owns both
  WorkingLists lists{split.first, first_length, split.second, n / 2};
  show_working_lists(lists);
  // 2k is taken in full, so the test fails for k = 16,384 whatever n is.
  for (std::int32_t k = 1; 2 * k <= n; k *= 2) {
    CellBlock next_cells(cell_count);
    lists = make_pass(lists, first_length, k, next_cells);
    cells.give_back_room();  // the pass has read every cell of the old lists
    cells = std::move(next_cells);
    show_working_lists(lists);
  }
  // The merge of both working lists, which it reads for the last time.
  NumberCell* result = nullptr;  // owned by the caller
  CellBlock result_cells(cell_count);
  merge_next_groups(lists.first, lists.first_length, lists.second, lists.second_length, &result,
                    result_cells);
  cells.give_back_room();
  return result;
}

}  // namespace listsort
