// How a program ends: the run-time error, Ctrl-C and the normal end all go
// out through end_program, the one way out.
#pragma once

#include <csignal>
#include <source_location>
#include <utility>

#include "console/host.h"

namespace console {

class Screen;

// Ends the program at once: "Runtime error CCC at SSSS:OOOO." on standard
// output, on a row of its own after everything written before it, exit
// status `code`.
[[noreturn]] void run_time_error(int code,
                                 std::source_location where = std::source_location::current());

// Ctrl-C (Ctrl-Break): "^C" and a line end, exit status 255.
[[noreturn]] void stop_on_interrupt();

// Stops with stop_on_interrupt once Ctrl-C has been pressed; every console
// operation looks first.
inline void check_interrupt();

// The one way out: the host ends the program with `status`.
[[noreturn]] void end_program(int status);

namespace detail {
// The layers of the current run. They live with the console's operations
// (console.cc), which set every layer up for a run on `host`.
void begin_run(Host& host);
Host& current_host();
Screen& current_screen();
// Writes what is waiting and ends the program with status 0.
[[noreturn]] void end_run();
inline const volatile std::sig_atomic_t* interrupt_flag = nullptr;  // the host's Ctrl-C flag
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

}  // namespace console
