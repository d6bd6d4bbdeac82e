#include "listsort/number_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <utility>

#include "console/console.h"
#include "listsort/cell_store.h"
#include "listsort/merge_network.h"
#include "listsort/vector_merge.h"

namespace listsort {

namespace {

// Where the new cells of an operation come from: the storage, one at a
// time, or a block with room for all of them.
struct FromStorage {
  NumberCell* make(std::int16_t value) const { return make_cell(value); }
};
// A cell made in a block gets its link from the append after it, or from
// the operation, which closes each list it built with a null link once it
// is done: its cells are written once each.
struct FromBlock {
  NumberCell* place;  // of the next cell, taken from the block in advance
  NumberCell* make(std::int16_t value) {
    NumberCell* const cell = ::new (place++) NumberCell;  // `next` is set by whoever comes next
    cell->value = value;
    return cell;
  }
};

// What becomes of a cell once its value is copied: a list that the caller
// keeps is only read; one handed over is released, one cell at a time, or
// left, when its block goes back whole.
struct Keep {
  void operator()(const NumberCell* /*cell*/) const {}
};
struct Release {
  void operator()(NumberCell* cell) const { release_cell(cell); }
};
struct Leave {
  void operator()(NumberCell* cell) const { CellBlock::leave(cell); }
};

// A list is built at its end: `end` is the link that closes it (null, or
// not yet set in a cell just made in a block), the first cell's place
// while the list is empty. Gives the new closing link.
NumberCell** append(NumberCell** end, NumberCell* cell) {
  *end = cell;
  return &cell->next;
}

std::int16_t random_value() {
  return static_cast<std::int16_t>(console::random_below(90) + 10);
}

// The cells of `list`, at most `limit` of them.
std::int32_t length_up_to(const NumberCell* list, std::int32_t limit) {
  std::int32_t length = 0;
  for (; length < limit && list != nullptr; list = list->next) ++length;
  return length;
}

// Deals the values of `list` in groups, as split_list says, to new cells
// made by `cells`: groups of group_size values go alternately to the first
// and the second list, the first group to the first list.
template <class Cells>
SplitLists split_into(NumberCell* list, std::int16_t group_size, Cells cells) {
  SplitLists lists;  // owned by the caller
  const int size = std::max<int>(group_size, 1);
  // The list is the caller's hand-over: each of its cells is released, from
  // the first one on, as soon as its value is copied.
  const auto deal_group = [&list, &cells, size](NumberCell** end) {
    for (int i = 0; i < size && list != nullptr; ++i) {
      end = append(end, cells.make(list->value));
      NumberCell* const next = list->next;
      Release{}(list);
      list = next;
    }
    return end;
  };
  NumberCell** first_end = &lists.first;
  NumberCell** second_end = &lists.second;
  while (list != nullptr) {
    first_end = deal_group(first_end);
    second_end = deal_group(second_end);
  }
  *first_end = nullptr;
  *second_end = nullptr;
  return lists;
}

// The one merge loop: head against head, exactly `first_count` values of
// `first` and `second_count` of `second` (each list holds at least that
// many), appended at `end`. `cells` makes the new cells; `give_up(cell)`
// is done to each cell read, after its link.
//
// The smaller head is chosen by a branch: the choice is as good as random,
// but a branch-free step measured slower, as the next comparison then waits
// on the loads of the taken cell's link and value. With the branch the
// processor runs ahead on its guess; and since each head's link and the
// value after it are read one cell ahead, a wrong guess costs only the
// restart, not those loads as well. The heads are local copies, so that
// the stores into new cells need not be taken as changing them. (The
// sort's shorter runs, where half the guesses are wrong, are merged with
// none, or one for eight values: merged_as_runs below.)
template <class Cell, class Cells, class GiveUp>
NumberCell** merge_counted(Cell*& first, std::int32_t first_count, Cell*& second,
                           std::int32_t second_count, NumberCell** end, Cells cells,
                           GiveUp give_up) {
  Cell* a = first;
  Cell* b = second;
  // The cell after `cell`'s when at least two are left, else its own: the
  // one whose value is read ahead.
  const auto ahead = [](Cell* cell, std::int32_t left) { return left >= 2 ? cell->next : cell; };
  if (first_count > 0 && second_count > 0) {
    std::int16_t a_value = a->value;
    std::int16_t b_value = b->value;
    Cell* a_next = a->next;
    Cell* b_next = b->next;
    std::int16_t a_next_value = ahead(a, first_count)->value;
    std::int16_t b_next_value = ahead(b, second_count)->value;
    for (;;) {
      // Of two equal heads the one from `first` goes first, so equal values
      // keep their order.
      if (b_value < a_value) {
        end = append(end, cells.make(b_value));
        give_up(b);
        b = b_next;
        b_value = b_next_value;
        if (--second_count == 0) break;
        b_next = b->next;
        b_next_value = ahead(b, second_count)->value;
      } else {
        end = append(end, cells.make(a_value));
        give_up(a);
        a = a_next;
        a_value = a_next_value;
        if (--first_count == 0) break;
        a_next = a->next;
        a_next_value = ahead(a, first_count)->value;
      }
    }
  }
  for (; first_count > 0; --first_count) {
    end = append(end, cells.make(a->value));
    Cell* const next = a->next;
    give_up(a);
    a = next;
  }
  for (; second_count > 0; --second_count) {
    end = append(end, cells.make(b->value));
    Cell* const next = b->next;
    give_up(b);
    b = next;
  }
  first = a;
  second = b;
  return end;
}

}  // namespace

namespace {
// The values of a list, one at a time, for the console to write straight
// from the cells.
struct ListValues {
  const NumberCell* cell;
  bool empty() const { return cell == nullptr; }
  std::int16_t take() {
    const std::int16_t value = cell->value;
    cell = cell->next;
    return value;
  }
};
}  // namespace

void print_list(const NumberCell* list) {
  console::write_ints_from(ListValues{list}, 8);
}

NumberCell* make_random_list(std::int16_t count) {
  console::randomize();
  CellBlock cells(static_cast<std::size_t>(std::max<int>(count, 1)));
  NumberCell* list = cells.make(random_value());  // owned by the caller
  NumberCell** end = &list->next;
  for (int i = 2; i <= count; ++i) end = append(end, cells.make(random_value()));
  return list;
}

std::int16_t list_length(const NumberCell* list) {
  std::int16_t length = 0;
  for (; list != nullptr; list = list->next) ++length;
  return length;
}

SplitLists split_list(NumberCell* list, std::int16_t group_size) {
  return split_into(list, group_size, FromStorage{});
}

SplitLists split_list(NumberCell* list, std::int16_t group_size, CellBlock& cells) {
  return split_into(list, group_size, FromBlock{cells.take(cells.room_left())});
}

NumberCell* take_group(const NumberCell* list, std::int16_t start, std::int16_t count) {
  for (int position = 1; position < start && list != nullptr; ++position) list = list->next;
  NumberCell* group = nullptr;  // owned by the caller
  NumberCell** end = &group;
  for (int taken = 0; taken < count && list != nullptr; ++taken, list = list->next) {
    end = append(end, make_cell(list->value));
  }
  return group;
}

NumberCell** merge_next_groups(NumberCell*& first, NumberCell*& second, std::int32_t count,
                               NumberCell** end) {
  const std::int32_t first_count = length_up_to(first, count);
  const std::int32_t second_count = length_up_to(second, count);
  return merge_counted(first, first_count, second, second_count, end, FromStorage{}, Release{});
}

namespace {

// The values of the `size` cells from `cell` on, into `values`; gives the
// cell after them.
template <std::size_t size>
NumberCell* read_run(NumberCell* cell, std::int16_t* values) {
  for (std::size_t i = 0; i < size; ++i, cell = cell->next) values[i] = cell->value;
  return cell;
}

// Whether the `size` values from `first` on and those from `second` on are
// both in non-descending order: one answer for all, without a branch per
// value.
bool both_in_order(const std::int16_t* first, const std::int16_t* second, std::size_t size) {
  bool in_order = true;
  for (std::size_t i = 0; i + 1 < size; ++i) {
    in_order &= !(first[i + 1] < first[i]);
    in_order &= !(second[i + 1] < second[i]);
  }
  return in_order;
}

// Leaves the cells from `cell` up to `end`.
void leave_all(NumberCell* cell, const NumberCell* end) {
  while (cell != end) {
    NumberCell* const next = cell->next;
    Leave{}(cell);
    cell = next;
  }
}

// The next `size` values of `first` and of `second` merged by the network
// of merge_network.h, when both groups are in order, as the runs of the
// sort are: the same run as merge_counted gives. Otherwise false, and the
// groups are only read.
template <std::size_t size>
bool merge_runs_of(NumberCell*& first, NumberCell*& second, NumberCell**& end, FromBlock cells) {
  std::array<std::int16_t, 2 * size> values;
  NumberCell* const after_first = read_run<size>(first, values.data());
  NumberCell* const after_second = read_run<size>(second, values.data() + size);
  if (!both_in_order(values.data(), values.data() + size, size)) return false;
  merge_runs<size>(values);
  for (const std::int16_t value : values) end = append(end, cells.make(value));
  leave_all(std::exchange(first, after_first), after_first);
  leave_all(std::exchange(second, after_second), after_second);
  return true;
}

// The longest runs that merge_runs_by_eights takes: from 512 values on, the
// runs of the sort hold long stretches of equal values, and a head against
// head merge guesses right most of the time.
constexpr std::size_t longest_run_by_eights = 256;

// The same for runs of a multiple of 8 values, up to longest_run_by_eights,
// merged by merge_runs_by_eights; gives the new closing link, or null when
// a group is out of order. Both runs are read in one loop, so that the two
// walks overlap. (Called, not inlined, so that `end` stays in a register in
// the caller's merge loop.)
[[gnu::noinline]] NumberCell** merge_runs_by_eights_of(NumberCell*& first, NumberCell*& second,
                                                       std::size_t size, NumberCell** end,
                                                       FromBlock cells) {
  std::array<std::int16_t, longest_run_by_eights> first_values;
  std::array<std::int16_t, longest_run_by_eights> second_values;
  NumberCell* after_first = first;
  NumberCell* after_second = second;
  for (std::size_t i = 0; i < size; ++i) {
    first_values[i] = after_first->value;
    second_values[i] = after_second->value;
    after_first = after_first->next;
    after_second = after_second->next;
  }
  if (!both_in_order(first_values.data(), second_values.data(), size)) return nullptr;
  merge_runs_by_eights(
      first_values.data(), second_values.data(), size,
      [&end, &cells](std::int16_t value) { end = append(end, cells.make(value)); });
  leave_all(std::exchange(first, after_first), after_first);
  leave_all(std::exchange(second, after_second), after_second);
  return end;
}

// merge_runs_of for the run lengths of the passes where it gains: up to 8
// values a run; from 16 on, merge_runs_by_eights_of, whose eight values at
// a time cost less than the network's exchanges for so many.
bool merged_as_runs(NumberCell*& first, NumberCell*& second, std::int32_t size, NumberCell**& end,
                    FromBlock cells) {
  switch (size) {
    case 1:
      return merge_runs_of<1>(first, second, end, cells);
    case 2:
      return merge_runs_of<2>(first, second, end, cells);
    case 4:
      return merge_runs_of<4>(first, second, end, cells);
    case 8:
      return merge_runs_of<8>(first, second, end, cells);
    case 16:
    case 32:
    case 64:
    case 128:
    case longest_run_by_eights: {
      NumberCell** const merged_end =
          merge_runs_by_eights_of(first, second, static_cast<std::size_t>(size), end, cells);
      if (merged_end == nullptr) return false;
      end = merged_end;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

NumberCell** merge_next_groups(NumberCell*& first, std::int32_t first_count, NumberCell*& second,
                               std::int32_t second_count, NumberCell** end, CellBlock& cells) {
  const FromBlock places{
      cells.take(static_cast<std::size_t>(first_count) + static_cast<std::size_t>(second_count))};
  if (first_count != second_count || !merged_as_runs(first, second, first_count, end, places)) {
    end = merge_counted(first, first_count, second, second_count, end, places, Leave{});
  }
  *end = nullptr;
  return end;
}

NumberCell* merge_lists(const NumberCell* first, const NumberCell* second) {
  NumberCell* merged = nullptr;  // owned by the caller
  merge_counted(first, length_up_to(first, INT32_MAX), second, length_up_to(second, INT32_MAX),
                &merged, FromStorage{}, Keep{});
  return merged;
}

void free_list(NumberCell* list) {
  while (list != nullptr) {
    NumberCell* const next = list->next;
    release_cell(list);
    list = next;
  }
}

}  // namespace listsort
