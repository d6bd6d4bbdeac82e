#include "listsort/number_list.h"

#include <algorithm>

#include "console/console.h"
#include "listsort/cell_store.h"

namespace listsort {

namespace {

// A list is built at its end: `end` is the null link that closes it, the
// first cell's place while the list is empty. Gives the new closing link.
NumberCell** append_copy(NumberCell** end, std::int16_t value) {
  *end = make_cell(value);
  return &(*end)->next;
}

std::int16_t random_value() {
  return static_cast<std::int16_t>(console::random_below(90) + 10);
}

}  // namespace

void print_list(const NumberCell* list) {
  for (; list != nullptr; list = list->next) console::write_int(list->value, 8);
}

NumberCell* make_random_list(std::int16_t count) {
  console::randomize();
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
  NumberCell** ends[2] = {&lists.first, &lists.second};
  const int size = std::max<int>(group_size, 1);
  int side = 1;  // the marker starts at the second list and turns before the first value
  int i = -1;
  // The list is the caller's hand-over: each of its cells is released, from
  // the first one on, as soon as its value is copied.
  while (list != nullptr) {
    ++i;
    if (i % size == 0) side = 1 - side;
    ends[side] = append_copy(ends[side], list->value);
    NumberCell* const next = list->next;
    release_cell(list);
    list = next;
  }
  return lists;
}

NumberCell* take_group(const NumberCell* list, std::int16_t start, std::int16_t count) {
  for (int position = 1; position < start && list != nullptr; ++position) list = list->next;
  NumberCell* group = nullptr;  // owned by the caller
  NumberCell** end = &group;
  for (int taken = 0; taken < count && list != nullptr; ++taken, list = list->next) {
    end = append_copy(end, list->value);
  }
  return group;
}

namespace {

// The one merge loop: head against head, at most `count` values from each
// list, appended at `end`. `after(cell)` gives the cell that follows `cell`; the
// releasing form also releases it.
template <class Cell, class After>
NumberCell** merge_groups(Cell*& first, Cell*& second, std::int32_t count, NumberCell** end,
                          After after) {
  std::int32_t left_first = count;
  std::int32_t left_second = count;
  while (left_first > 0 && left_second > 0 && first != nullptr && second != nullptr) {
    // The smaller head goes first; of two equal ones the one from `first`,
    // so equal values keep their order.
    if (first->value > second->value) {
      end = append_copy(end, second->value);
      second = after(second);
      --left_second;
    } else {
      end = append_copy(end, first->value);
      first = after(first);
      --left_first;
    }
  }
  for (; left_first > 0 && first != nullptr; --left_first) {
    end = append_copy(end, first->value);
    first = after(first);
  }
  for (; left_second > 0 && second != nullptr; --left_second) {
    end = append_copy(end, second->value);
    second = after(second);
  }
  return end;
}

}  // namespace

NumberCell** merge_next_groups(NumberCell*& first, NumberCell*& second, std::int32_t count,
                               NumberCell** end) {
  return merge_groups(first, second, count, end, [](NumberCell* cell) {
    NumberCell* const next = cell->next;
    release_cell(cell);
    return next;
  });
}

NumberCell* merge_lists(const NumberCell* first, const NumberCell* second) {
  NumberCell* merged = nullptr;  // owned by the caller
  merge_groups(first, second, INT32_MAX, &merged,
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

}  // namespace listsort
