// A sort's invariant, checked where the sort states it:
//
//   INVARIANT(chains_in_order(elements, h, i - 1), h, i, j, x);
//
// holds when the check (a plain function of the sort's data that reads
// nothing through a watched step) is true, and names the sort's variables
// there. In the watched twins' build (the tests, fuzzing, the build that
// writes its steps and the web page), every check is made each time it is
// reached: one that does not hold stops the program at once with a message
// that gives its file and line, the check and the variables it names, and
// where the sort is watched it is a step of its own, whose state (the check
// and the variables' values) the watcher draws. In the programs that
// install it is nothing at all, as an assert where NDEBUG is defined: the
// check, its arguments and its names are not even compiled.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>

#include "console/watch.h"

#ifdef SORTDEMO_WATCH

namespace console {

// Stops the program with the check's message unless `holds`; records the
// check as a step where the sort is watched. `names` lists the variables as
// written ("h, i, j, x"), `values` their values in that order.
void check_invariant(bool holds, const char* check, const char* names,
                     std::initializer_list<std::int32_t> values,
                     std::source_location where = std::source_location::current());

}  // namespace console

// A check that holds where no one watches makes no call and gathers no
// values: the sorts make one at every sift and every insertion.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the check and its names as written
#define INVARIANT(holds, ...)                                                           \
  do {                                                                                  \
    const bool invariant_holds = (holds);                                               \
    if (!invariant_holds || ::console::watch_on)                                        \
      ::console::check_invariant(invariant_holds, #holds, #__VA_ARGS__, {__VA_ARGS__}); \
  } while (false)

#else

// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): as assert under NDEBUG
#define INVARIANT(holds, ...) static_cast<void>(0)

#endif
