// How a program ends: the run-time error, Ctrl-C, a failed write and the
// normal end all go out through end_program, the one way out. The layers of
// the current run are registered here, with the stop that ends it.
#pragma once

#include <csignal>
#include <source_location>
#include <utility>

#include "console/host.h"
#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/screen.h"

namespace console {

// Ends the program at once: "Runtime error CCC at SSSS:OOOO." on standard
// output, on a row of its own after everything written before it, exit
// status `code`.
[[noreturn]] void run_time_error(int code,
                                 std::source_location where = std::source_location::current());

// Ctrl-C (Ctrl-Break): "^C" and a line end, exit status 255.
[[noreturn]] void stop_on_interrupt();

// A write that failed cannot be reported on the output that failed: the
// program only ends, with status 101.
[[noreturn]] void stop_on_write_failure();

// Stops with stop_on_interrupt once Ctrl-C has been pressed; every console
// operation looks first.
inline void check_interrupt();
// Stops with stop_on_write_failure once a write has failed; every console
// operation looks after its output.
inline void check_output();

// The one way out: the host ends the program with `status`.
[[noreturn]] void end_program(int status);

namespace detail {
// The layers of one run, each with its own state, set up for a run on
// `host` by begin_run.
struct Run {
  Host* host = nullptr;
  Screen screen;
  Keyboard keyboard;
  Echo echo = Echo::whole_line;  // who shows a line as it is typed
  bool terminal_keys = false;    // Ctrl-D on an empty line ends the input
  Limits limits;
};
inline Run run;
inline const volatile std::sig_atomic_t* interrupt_flag = nullptr;  // the host's Ctrl-C flag

void begin_run(Host& host);
// Writes what is waiting and ends the program with status 0.
[[noreturn]] void end_run();
}  // namespace detail

// Runs a program's flow on `host` and ends the program with status 0 when the
// flow returns. Every other way out (run-time error, Ctrl-C, a failed write)
// also ends in host.exit().
template <class Flow>
[[noreturn]] void run_program(Host& host, Flow&& flow) {
  detail::begin_run(host);
  std::forward<Flow>(flow)();
  detail::end_run();
}

inline void check_interrupt() {
  if (*detail::interrupt_flag) stop_on_interrupt();
}

inline void check_output() {
  if (detail::run.screen.failed()) stop_on_write_failure();
}

}  // namespace console
