#include "listsort/merge_sort.h"

#include "console/console.h"

namespace listsort {

namespace {

// Each working list ends its own line, and an empty row follows the pair.
void show_working_lists(const NumberCell* first, const NumberCell* second) {
  print_list(first);
  console::write_line();
  print_list(second);
  console::write_line();
  console::write_line();
}

// Links `run` behind the list closed by the null link `end`; the run's cells
// pass to that list. Gives the link that closes the list now.
NumberCell** append_run(NumberCell** end, NumberCell* run) {
  *end = run;
  while (*end != nullptr) end = &(*end)->next;
  return end;
}

// One pass with run length k over working lists whose first one holds
// `first_length` values. Each step merges positions p .. p+k-1 of both lists
// into a run for the new first list and positions p+k .. p+2k-1 into a run
// for the new second list, for p = 1, 1+2k, 1+4k, ... while p <= first_length.
//
// Invariant: at the start of every step the two cursors stand at position p
// of the working lists (null past their end), and the two ends are the null
// links that close the new lists. The steps take their positions in
// increasing order without a gap, so the pass walks each list once, and a run
// is appended without walking the list it joins. The runs r1 and r2 are the
// step's until it appends them; the new lists are the caller's.
SplitLists make_pass(const NumberCell* first, const NumberCell* second, std::int16_t first_length,
                     std::int32_t k) {
  SplitLists next;  // owned by the caller
  NumberCell** first_end = &next.first;
  NumberCell** second_end = &next.second;
  const NumberCell* at_first = first;
  const NumberCell* at_second = second;
  for (std::int32_t p = 1; p <= first_length;) {                 // 5.1, 5.2
    NumberCell* r1 = merge_next_groups(at_first, at_second, k);  // 5.2.1
    p += k;                                                      // 5.2.2
    NumberCell* r2 = merge_next_groups(at_first, at_second, k);  // 5.2.3
    first_end = append_run(first_end, r1);                       // 5.2.4
    second_end = append_run(second_end, r2);
    p += k;  // 5.2.5
  }
  return next;
}

}  // namespace

NumberCell* merge_sort_list(NumberCell* list) {
  const std::int16_t n = list_length(list);  // 1
  const auto first_length = static_cast<std::int16_t>(n / 2 + n % 2);
  auto [first, second] = split_list(list, 1);  // 2: releases `list`; the sort owns both
  show_working_lists(first, second);           // 3
  // 2k is taken in full, so the test fails for k = 16,384 whatever n is.
  for (std::int32_t k = 1; 2 * k <= n; k *= 2) {                        // 4, 5, 5.5
    const SplitLists next = make_pass(first, second, first_length, k);  // 5.1, 5.2
    free_list(first);                                                   // 5.3
    free_list(second);
    first = next.first;
    second = next.second;
    show_working_lists(first, second);  // 5.4
  }
  NumberCell* result = merge_lists(first, second);  // 6: owned by the caller
  free_list(first);
  free_list(second);
  return result;
}

}  // namespace listsort
