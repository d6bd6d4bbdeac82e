// The run: the layers of the console that one run of a program uses, each
// with its own state, set up on a host when the run begins.
#pragma once

#include <utility>

#include "console/host.h"
#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "console/stop.h"

namespace console {

struct Run {
  Host* host = nullptr;
  Screen screen;
  Keyboard keyboard;
  Echo echo = Echo::whole_line;  // who shows a line as it is typed
  bool terminal_keys = false;    // Ctrl-D on an empty line ends the input
  Limits limits;
};

// The run in progress: the one that begin_run set up last.
inline Run current_run;

// Sets up every layer for a run on `host`: nothing is written yet.
void begin_run(Host& host);

// Runs a program's flow (any callable) on `host` and ends the program with
// status 0 when the flow returns. Every other way out (run-time error,
// Ctrl-C, a failed write) also ends in host.exit().
template <class Flow>
[[noreturn]] void run_program(Host& host, Flow&& flow) {
  begin_run(host);
  std::forward<Flow>(flow)();
  stop_at_end();
}

}  // namespace console
