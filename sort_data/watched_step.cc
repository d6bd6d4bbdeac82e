// A watched read or write of an element, as a step for the watcher.
#include "sort_data/element_array.h"

namespace sort_data {

void watch_access(console::WatchedStep::Access access, const At& at, std::int16_t value) {
  const Counters counters = watched_counters ? *watched_counters : Counters{};
  console::watch_step({access, static_cast<std::int32_t>(at.where.line()), at.index, 0, value,
                       counters.c, counters.m, console::file_name(at.where), nullptr});
}

}  // namespace sort_data
