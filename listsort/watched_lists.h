// The lists of the merge sort as a watcher sees them (console/watch.h):
// each list a number, the list that the sort takes 0 and every list made
// after it the next number in the order made, and each cell its place in
// its list, from position 1. A copy onto the end of a list and a comparison
// of two heads are the steps.
#pragma once

#include <source_location>

#include "listsort/number_list.h"

namespace listsort {

// The merge sort of `list` from here to the end of the scope, watched step
// by step where someone watches it.
class WatchedLists {
 public:
  explicit WatchedLists(const NumberCell* list);
  ~WatchedLists();
  WatchedLists(const WatchedLists&) = delete;
  WatchedLists& operator=(const WatchedLists&) = delete;
};

// `made` has been appended at `end` with the value of `from`.
void watch_copy(const NumberCell* from, NumberCell* const* end, const NumberCell* made,
                const std::source_location& where);
// Of two heads compared, `taken` goes first.
void watch_comparison(const NumberCell* taken, const NumberCell* other,
                      const std::source_location& where);

}  // namespace listsort
