// Watching a sort step by step, where the host's user watches it (the web
// page's watch view): the sort's own reads and writes of its elements, or
// copies and comparisons of its cells, each handed to the host as it is
// made, the program waiting before each step until the watcher lets it make
// it. No one watching, nothing is recorded and nothing waits.
#pragma once

#include <source_location>
#include <span>

#include "console/host.h"

namespace console {

#ifdef SORTDEMO_WATCH
// The sorts can be watched in the watched twins' build (console_watched,
// which defines SORTDEMO_WATCH), which the web page, the tests, fuzzing and
// the build that writes its steps link. The programs that install cannot:
// there every step's test below is a constant false and every operation an
// empty inline function, so that a run is as fast as with no watching at all
// and carries none of its code.

// True while the sort in progress is watched; every step is recorded only then.
inline bool watch_on = false;

// The sort about to begin, on `values`, is watched if the host's user
// watches it: from here until end_watch every step made is recorded.
// `figures`, if not null, gives the sort's C and M counters as they stand,
// which the watcher is given at the end of each pass.
void begin_watch(Watched what, std::span<const std::int16_t> values,
                 WatchedFigures (*figures)() = nullptr);
// Records a step of the sort watched, with its state if it is a check
// (kept with the step until the steps are handed over); first, where the
// watcher has not yet let the program make it, shows the terminal
// everything written so far and waits. Ctrl-C during the wait stops the
// program as everywhere.
void watch_step(const WatchedStep& step, const WatchedState* state = nullptr);
// Hands over the steps made, and watches no more. Every read of a line does
// this first, so that the watcher has every step before the program waits
// for keys.
void end_watch();
// Every console operation that writes tells the watch so (check_output):
// the first output after a step ends a pass.
void watch_output();
// Watches nothing any more, at the start and the end of a run.
void stop_watching();

// The name of the file of `where`, without the folders that the compiler
// gives with it: the name that a step shows.
const char* file_name(const std::source_location& where);

#else  // no watching: nothing is recorded, nothing waits

inline constexpr bool watch_on = false;

inline void begin_watch(Watched, std::span<const std::int16_t>, WatchedFigures (*)() = nullptr) {}
inline void end_watch() {}
inline void watch_output() {}
inline void stop_watching() {}

#endif

}  // namespace console
