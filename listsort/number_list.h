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
  NumberCell* next;  // null in the last cell
};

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
// lists, for a caller that owns both and takes them group by group: the same
// run as merge_lists(take_group(...), take_group(...)) without the copies
// of the groups, appended at `end`, the null link that closes the list being
// built; gives the link that closes it now. A cell is released as soon as its
// value is copied, so each list is walked once; each argument is left at its
// first cell not yet taken (null once all are).
NumberCell** merge_next_groups(NumberCell*& first, NumberCell*& second, std::int32_t count,
                               NumberCell** end);

// The same operations for the merge sort, which knows how many cells each
// one makes and reads: the new cells are made in `cells`, a block with room
// for them (cell_store.h).
class CellBlock;

// split_list of a list of any cells, which are released as they are read;
// `cells` has room for exactly as many as `list` holds.
SplitLists split_list(NumberCell* list, std::int16_t group_size, CellBlock& cells);

// merge_next_groups of exactly `first_count` values of `first` and
// `second_count` values of `second`, which hold at least that many, for a
// caller whose lists lie in a block of their own: each cell read is left
// (CellBlock::leave), and the caller gives their block's room back whole.
// Two groups of 1, 2, 4 or 8 values each that are both in order, as the
// sort's short runs are, are merged without a guess (merge_network.h), two
// of 16 to 256 eight values at a time (vector_merge.h).
NumberCell** merge_next_groups(NumberCell*& first, std::int32_t first_count, NumberCell*& second,
                               std::int32_t second_count, NumberCell** end, CellBlock& cells);

}  // namespace listsort
