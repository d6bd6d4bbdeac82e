// Console and run-time services shared by every program.
//
// The console is 80 columns wide. A character written into the last column
// moves the cursor to the start of the next row at once and a line end is
// emitted right there, so the layout is the same on a terminal of any width
// of 80 or more and in a pipe. Texts are CP866 bytes (see cp866.h); what
// leaves the program is UTF-8.
#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "console/host.h"

namespace console {

inline constexpr int screen_width = 80;

// Screen
void clear_screen();
void write_text(std::string_view cp866_text);
// `value` in decimal, right-aligned with leading blanks in `width` characters;
// a longer number is written whole.
void write_int(std::int32_t value, int width);
void write_line();

// Keyboard. The location names the statement that waits, for the run-time
// error that a bad or missing number causes.
//
// Skips empty and blank lines, takes the first word of the next line as a
// number and discards the rest of that line. Not a number, or end of input:
// run-time error 106.
std::int32_t read_int_line(std::source_location where = std::source_location::current());
// Waits for a line ended with Enter and discards it; returns at end of input too.
void read_line(std::source_location where = std::source_location::current());

// Random numbers
void randomize();
// A uniformly distributed number from 0 to n - 1; n >= 1.
int random_below(int n);

// Ends the program at once: "Runtime error CCC at SSSS:OOOO." on standard
// output after everything written before it, exit status `code`.
[[noreturn]] void run_time_error(int code,
                                 std::source_location where = std::source_location::current());

// Runs a program's flow on `host` and ends the program with status 0 when the
// flow returns. Every other way out (run-time error, Ctrl-C, a failed write)
// also ends in host.exit().
[[noreturn]] void run_program(Host& host, void (*flow)());

// run_program on the process's own terminal or pipes.
[[noreturn]] void run_on_system_console(void (*flow)());

}  // namespace console
