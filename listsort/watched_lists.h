// The lists of the merge sort as a watcher sees them (console/watch.h):
// each list a number, the list that the sort takes 0 and every list made
// after it the next number in the order made (new_list), and each cell its
// place in its list, from position 1, which the cell itself carries. A copy
// onto the end of a list and a comparison of two heads are the steps.
// A build without watching has none of this: every operation below is an
// empty inline function there.
#pragma once

#include <source_location>

#include "listsort/number_list.h"

namespace listsort {

#ifdef SORTDEMO_WATCH

// The merge sort of `list` from here to the end of the scope, watched step
// by step where someone watches it: the cells of `list` are list 0.
class WatchedLists {
 public:
  explicit WatchedLists(NumberCell* list);
  ~WatchedLists();
  WatchedLists(const WatchedLists&) = delete;
  WatchedLists& operator=(const WatchedLists&) = delete;
};

// The list that `end` closes, made now, takes the next number while a sort
// is watched.
void name_list(ListEnd& end);
// `made` has been appended at `end` with the value of `from`: it takes the
// place that `end` names.
void watch_copy(const NumberCell* from, const ListEnd& end, NumberCell* made,
                const std::source_location& where);
// Of two heads compared, `taken` goes first.
void watch_comparison(const NumberCell* taken, const NumberCell* other,
                      const std::source_location& where);

#else

class WatchedLists {
 public:
  explicit WatchedLists(NumberCell*) {}
};
inline void name_list(ListEnd&) {}
inline void watch_copy(const NumberCell*, const ListEnd&, NumberCell*,
                       const std::source_location&) {}
inline void watch_comparison(const NumberCell*, const NumberCell*, const std::source_location&) {}

#endif

}  // namespace listsort
