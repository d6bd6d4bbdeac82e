// The number list of listsort: a singly linked chain of cells, each taken
// from the cell storage (cell_store.h), and the operations on it.
//
// Ownership: a list is a link to its first cell (null for the empty list) and
// has exactly one owner, which either releases it with free_list or hands it
// to split_list. Every operation that gives a list gives new cells, owned by
// the caller from then on; none links a cell of one list into another.
#pragma once

#include <cstdint>

namespace listsort {

struct NumberCell {
  std::int16_t value;
#ifdef SORTDEMO_WATCH
  // Where a watcher sees the cell (watched_lists.h): the number of its list
  // and its position there, from 1; position 0 until a watched sort places
  // it. No default values: a chunk of the cell store leaves its cells
  // unwritten until each is made.
  std::int16_t list;
  std::int16_t position;
#endif
  NumberCell* next;  // null in the last cell
};

// The end of a list being built: `link`, the null link that closes it (the
// list's own first link while it is empty). Where the sort is watched it
// also names the list and the position that the next cell takes there.
struct ListEnd {
  NumberCell** link;
#ifdef SORTDEMO_WATCH
  std::int16_t list = -1;
  std::int16_t position = 1;
  // The end once `last` closes the list.
  ListEnd after(NumberCell* last) const {
    return {&last->next, list, static_cast<std::int16_t>(position + 1)};
  }
#else
  ListEnd after(NumberCell* last) const { return {&last->next}; }
#endif
};

// The end of the empty list `head`: a list made now, which the caller owns.
ListEnd new_list(NumberCell*& head);

// The two lists that split_list gives; the caller owns both.
struct SplitLists {
  NumberCell* first = nullptr;
  NumberCell* second = nullptr;
};

// write_int(value, 8) for every value, nothing between them and no line end.
void print_list(const NumberCell* list);

// Seeds the generator, then draws max(count, 1) values from 10 to 99.
NumberCell* make_random_list(std::int16_t count);

std::int16_t list_length(const NumberCell* list);

// Deals groups of group_size consecutive values alternately to the first and
// the second list, the first group to the first list, and releases `list`.
// A group_size below 1 counts as 1.
SplitLists split_list(NumberCell* list, std::int16_t group_size);

// A copy of the values at positions start .. start + count - 1 (positions
// count from 1), as many of them as the list holds. A start below 1 counts
// as 1; a count below 1 gives the empty list.
NumberCell* take_group(const NumberCell* list, std::int16_t start, std::int16_t count);

// Head against head: the smaller value first, of two equal ones the one from
// `first`; then the rest of whichever list has values left.
NumberCell* merge_lists(const NumberCell* first, const NumberCell* second);

// Releases the cells one by one from the first: no recursion, however long.
void free_list(NumberCell* list);

// merge_lists of the next `count` values (or fewer, at the end) of two
// lists, for the merge sort, which owns both and takes them group by group
// in order: the same run as merge_lists(take_group(...), take_group(...))
// and the release of what was taken, without the copies of the groups.
// Appends the run at `end`, the end of the list being built, and gives its
// end now. A cell is released as soon as its value is copied, so each list
// is walked once; each argument is left at its first cell not yet taken
// (null once all are).
ListEnd merge_next_groups(NumberCell*& first, NumberCell*& second, std::int32_t count, ListEnd end);

}  // namespace listsort
