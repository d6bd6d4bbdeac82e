// The numbers of the watched lists, and the steps made of their cells. The
// watched twin of listsort's library (listsort_lib_watched) alone compiles
// this.
#include "listsort/watched_lists.h"

#include <cstdint>
#include <vector>

#include "console/watch.h"

namespace listsort {

namespace {

std::int16_t lists_made = 0;  // of the sort watched, the list taken not counted

}  // namespace

WatchedLists::WatchedLists(NumberCell* list) {
  std::vector<std::int16_t> values;
  for (const NumberCell* cell = list; cell != nullptr; cell = cell->next)
    values.push_back(cell->value);
  console::begin_watch(console::Watched::lists, values);
  lists_made = 0;
  if (!console::watch_on) return;
  std::int16_t position = 0;
  for (NumberCell* cell = list; cell != nullptr; cell = cell->next) {
    cell->list = 0;
    cell->position = ++position;
  }
}

WatchedLists::~WatchedLists() {
  console::end_watch();
}

void name_list(ListEnd& end) {
  if (console::watch_on) end.list = ++lists_made;
}

void watch_copy(const NumberCell* from, const ListEnd& end, NumberCell* made,
                const std::source_location& where) {
  made->list = end.list;
  made->position = end.position;
  console::watch_step({console::WatchedStep::copy, static_cast<std::int32_t>(where.line()),
                       made->list, made->position, made->value, from->list, from->position,
                       console::file_name(where), nullptr});
}

void watch_comparison(const NumberCell* taken, const NumberCell* other,
                      const std::source_location& where) {
  console::watch_step({console::WatchedStep::compare, static_cast<std::int32_t>(where.line()),
                       taken->list, taken->position, taken->value, other->list, other->position,
                       console::file_name(where), nullptr});
}

}  // namespace listsort
