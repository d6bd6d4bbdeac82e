// The run: the layers of the console that one run of a program uses, each
// with its own state, set up on a host when the run begins. The operations
// and the ways out work on the run in progress.
#pragma once

#include <csignal>
#include <cstdint>

#include "console/host.h"
#include "console/keyboard.h"
#include "console/limits.h"
#include "console/line_editor.h"
#include "console/screen.h"

namespace console {

struct Run {
  Host* host = nullptr;
  const volatile std::sig_atomic_t* interrupted = nullptr;  // the host's Ctrl-C flag
  Screen screen;
  Keyboard keyboard;
  Echo echo = Echo::whole_line;  // who shows a line as it is typed
  bool terminal_keys = false;    // Ctrl-D on an empty line ends the input
  Limits limits;
  std::uint64_t outputs = 0;  // console operations that wrote or echoed so far
};

// The run in progress: the one that begin_run set up last.
inline Run current_run;

// Sets up every layer for a run on `host` within `limits`: nothing is
// written yet.
void begin_run(Host& host, const Limits& limits);

}  // namespace console
