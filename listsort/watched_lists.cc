// The places of the watched cells, and the steps made of them.
#include "listsort/watched_lists.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "console/watch.h"

namespace listsort {

namespace {

struct Place {
  std::int32_t list = -1;  // -1: a cell that the sort did not make
  std::int32_t position = 0;
};

// The closing link of a list being built, and the place of its last cell.
struct OpenEnd {
  NumberCell* const* end;
  Place last;
};

struct Watched {
  std::unordered_map<const NumberCell*, Place> places;
  std::vector<OpenEnd> ends;
  std::int32_t lists = 0;  // made so far
};
Watched watched;

Place place_of(const NumberCell* cell) {
  const auto found = watched.places.find(cell);
  return found == watched.places.end() ? Place{} : found->second;
}

}  // namespace

WatchedLists::WatchedLists(const NumberCell* list) {
  if (!console::watchable) return;
  std::vector<std::int16_t> values;
  for (const NumberCell* cell = list; cell != nullptr; cell = cell->next)
    values.push_back(cell->value);
  console::begin_watch(console::Watched::lists, values);
  watched = {};
  if (!console::watch_on) return;
  std::int32_t position = 0;
  for (const NumberCell* cell = list; cell != nullptr; cell = cell->next) {
    watched.places[cell] = {0, ++position};
  }
}

WatchedLists::~WatchedLists() {
  console::end_watch();
  watched = {};
}

void watch_copy(const NumberCell* from, NumberCell* const* end, const NumberCell* made,
                const std::source_location& where) {
  auto& ends = watched.ends;
  const auto open =
      std::find_if(ends.begin(), ends.end(), [end](const OpenEnd& e) { return e.end == end; });
  Place place{watched.lists + 1, 1};  // the first cell of a new list
  if (open == ends.end()) {
    ++watched.lists;
  } else {
    place = {open->last.list, open->last.position + 1};
    ends.erase(open);
  }
  // A released cell's link may be a closed list's end: that list is done.
  std::erase_if(ends, [made](const OpenEnd& e) { return e.end == &made->next; });
  ends.push_back({&made->next, place});
  watched.places[made] = place;
  const Place source = place_of(from);
  console::watch_step({console::WatchedStep::copy, static_cast<std::int32_t>(where.line()),
                       place.list, place.position, made->value, source.list, source.position,
                       console::file_name(where)});
}

void watch_comparison(const NumberCell* taken, const NumberCell* other,
                      const std::source_location& where) {
  const Place head = place_of(taken);
  const Place other_head = place_of(other);
  console::watch_step({console::WatchedStep::compare, static_cast<std::int32_t>(where.line()),
                       head.list, head.position, taken->value, other_head.list, other_head.position,
                       console::file_name(where)});
}

}  // namespace listsort
