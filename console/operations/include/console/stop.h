// How a run ends: the run-time error, Ctrl-C, a failed write and the
// normal end all go out through end_program, the one way out of a run. (The
// answers to the command line come before any run, with no terminal taken
// and nothing in the console's buffer: they end with std::exit,
// console/command_line.h.)
#pragma once

#include <source_location>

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

// Memory that cannot be had, wherever it was asked for: run-time error 203,
// as for exhausted cell storage. As the new handler of a run it stops the
// program before anything is thrown, so that the way out needs no memory.
[[noreturn]] void stop_on_memory_exhausted();

// The flow has returned: what is waiting is written, status 0.
[[noreturn]] void stop_at_end();

// Stops with stop_on_interrupt once Ctrl-C has been pressed; every console
// operation looks first.
void check_interrupt();
// Stops with stop_on_write_failure once a write has failed; every console
// operation looks after its output.
void check_output();

// The one way out of a run: the host ends the program with `status`.
[[noreturn]] void end_program(int status);

}  // namespace console
