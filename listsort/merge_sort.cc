// The pass-by-pass merge sort of a list, with its trace. Its check
// (listsort/invariant.h): before each pass, both working lists are runs of
// k values in order.
#include "listsort/merge_sort.h"

#include <cassert>
#include <cstdint>

#include "console/console.h"
#include "console/invariant.h"
#include "listsort/invariant.h"
#include "listsort/watched_lists.h"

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

// One pass with run length k over working lists whose first one holds
// `first_length` values. Each step merges positions p .. p+k-1 of both
// lists into a run for the new first list and positions p+k .. p+2k-1 into
// a run for the new second list, for p = 1, 1+2k, 1+4k, ... while
// p <= first_length.
//
// Invariant: at the start of every step `first` and `second` are what is
// left of the old working lists, from position p on (null past their end),
// and the two ends are the ends of the new lists. The steps take their
// positions in increasing order without a gap, so the pass walks each old
// list once, releasing every cell as soon as its value is copied, and each
// run is merged straight onto the end of its new list. The pass
// takes over the old lists and releases all of them, since every value
// takes part; the new lists are the caller's.
SplitLists make_pass(NumberCell* first, NumberCell* second, std::int16_t first_length,
                     std::int32_t k) {
  SplitLists next;  // owned by the caller
  ListEnd first_end = new_list(next.first);
  ListEnd second_end = new_list(next.second);
  for (std::int32_t p = 1; p <= first_length;) {
    first_end = merge_next_groups(first, second, k, first_end);
    p += k;
    second_end = merge_next_groups(first, second, k, second_end);
    p += k;
  }
  assert(first == nullptr && second == nullptr);
  return next;
}

}  // namespace

NumberCell* merge_sort_list(NumberCell* list) {
  const WatchedLists watched(list);  // each step seen, where someone watches
  const std::int16_t n = list_length(list);
  const auto first_length = static_cast<std::int16_t>(n / 2 + n % 2);
  auto [first, second] = split_list(list, 1);  // releases `list`; the sort owns both
  show_working_lists(first, second);
  // 2k is taken in full, so the test fails for k = 16,384 whatever n is.
  for (std::int32_t k = 1; 2 * k <= n; k *= 2) {
    // Invariant: each working list is a series of runs of k values, each in
    // non-descending order, one after the other from position 1.
    INVARIANT(runs_in_order(first, k) && runs_in_order(second, k), k, n);
    const SplitLists next = make_pass(first, second, first_length, k);  // releases the old lists
    first = next.first;
    second = next.second;
    show_working_lists(first, second);
  }
  NumberCell* result = merge_lists(first, second);  // owned by the caller
  // The result is one run of n values in order.
  INVARIANT(runs_in_order(result, n), n);
  free_list(first);
  free_list(second);
  return result;
}

}  // namespace listsort
