// The list operations: making, printing, splitting, taking, merging and
// releasing lists of numbers.
#include "listsort/number_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <source_location>

#include "console/console.h"
#include "console/watch.h"
#include "listsort/cell_store.h"
#include "listsort/watched_lists.h"

namespace listsort {

namespace {

// A list is built at its end: `end` is the null link that closes it, the
// first cell's place while the list is empty. Gives the new closing link.
NumberCell** append_copy(NumberCell** end, std::int16_t value) {
  *end = make_cell(value);
  return &(*end)->next;
}

// The value of `from` copied onto the end of a list: a step of the sort,
// which a watcher sees at the line that asks for it. Gives the new end.
ListEnd append_copy(ListEnd end, const NumberCell* from,
                    std::source_location where = std::source_location::current()) {
  NumberCell* const made = make_cell(from->value);
  *end.link = made;
  if (console::watch_on) watch_copy(from, end, made, where);
  return end.after(made);
}

// Head against head: whether the value of `a` is greater than that of `b`,
// so that `b` goes first. A step of the sort, as append_copy is.
bool greater(const NumberCell* a, const NumberCell* b,
             std::source_location where = std::source_location::current()) {
  const bool b_first = a->value > b->value;
  if (console::watch_on) watch_comparison(b_first ? b : a, b_first ? a : b, where);
  return b_first;
}

std::int16_t random_value() {
  return static_cast<std::int16_t>(console::random_below(90) + 10);
}

// The one merge loop: head against head, at most `count` values from each
// list, appended at `end`. Of two equal heads the one from `first` goes
// first, so equal values keep their order. `after(cell)` gives the cell that
// follows `cell`; the releasing form also releases it. The heads are local
// copies, so that a link stored into a new cell need not be taken as
// changing them, and a step looks only at the list it took from to see
// whether that one's group is used up.
template <class Cell, class After>
ListEnd merge_heads(Cell*& first, Cell*& second, std::int32_t count, ListEnd end, After after) {
  Cell* a = first;
  Cell* b = second;
  std::int32_t left_a = count;
  std::int32_t left_b = count;
  if (count > 0 && a != nullptr && b != nullptr) {
    for (;;) {
      if (greater(a, b)) {
        end = append_copy(end, b);
        b = after(b);
        if (--left_b == 0 || b == nullptr) break;
      } else {
        end = append_copy(end, a);
        a = after(a);
        if (--left_a == 0 || a == nullptr) break;
      }
    }
  }
  // Then the rest of whichever group has values left.
  for (; left_a > 0 && a != nullptr; --left_a) {
    end = append_copy(end, a);
    a = after(a);
  }
  for (; left_b > 0 && b != nullptr; --left_b) {
    end = append_copy(end, b);
    b = after(b);
  }
  first = a;
  second = b;
  return end;
}

}  // namespace

ListEnd new_list(NumberCell*& head) {
  ListEnd end{&head};
  name_list(end);  // where the sort is watched
  return end;
}

void print_list(const NumberCell* list) {
  console::FieldWriter fields(8);
  for (; list != nullptr; list = list->next) fields.write(list->value);
  fields.close();
}

NumberCell* make_random_list(std::int16_t count) {
  console::randomize(std::max<int>(count, 1));   // the first value is made whatever the count
  NumberCell* list = make_cell(random_value());  // owned by the caller
  NumberCell** end = &list->next;
  for (int i = 2; i <= count; ++i) end = append_copy(end, random_value());
  return list;
}

std::int16_t list_length(const NumberCell* list) {
  std::int16_t length = 0;
  for (; list != nullptr; list = list->next) ++length;
  return length;
}

SplitLists split_list(NumberCell* list, std::int16_t group_size) {
  SplitLists lists;  // owned by the caller
  ListEnd ends[2] = {new_list(lists.first), new_list(lists.second)};
  const int size = std::max<int>(group_size, 1);
  int side = 1;  // the marker starts at the second list and turns before the first value
  int i = -1;
  for (const NumberCell* cell = list; cell != nullptr; cell = cell->next) {
    ++i;
    if (i % size == 0) side = 1 - side;
    ends[side] = append_copy(ends[side], cell);
  }
  free_list(list);  // handed over by the caller
  return lists;
}

NumberCell* take_group(const NumberCell* list, std::int16_t start, std::int16_t count) {
  for (int position = 1; position < start && list != nullptr; ++position) list = list->next;
  NumberCell* group = nullptr;  // owned by the caller
  ListEnd end = new_list(group);
  for (int taken = 0; taken < count && list != nullptr; ++taken, list = list->next) {
    end = append_copy(end, list);
  }
  return group;
}

NumberCell* merge_lists(const NumberCell* first, const NumberCell* second) {
  NumberCell* merged = nullptr;  // owned by the caller
  merge_heads(first, second, INT32_MAX, new_list(merged),
              [](const NumberCell* cell) { return cell->next; });
  return merged;
}

void free_list(NumberCell* list) {
  while (list != nullptr) {
    NumberCell* const next = list->next;
    release_cell(list);
    list = next;
  }
}

ListEnd merge_next_groups(NumberCell*& first, NumberCell*& second, std::int32_t count,
                          ListEnd end) {
  return merge_heads(first, second, count, end, [](NumberCell* cell) {
    NumberCell* const next = cell->next;
    release_cell(cell);
    return next;
  });
}

}  // namespace listsort
