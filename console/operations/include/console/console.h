// Console and run-time services shared by every program: the operations
// that the programs' flows are written in, beside the ways out (stop.h) and
// the run that the operations work on (run.h). Under them, each layer a
// folder of console/ that sees only the layers below it: the line editor
// (editor/); the screen and the keyboard (terminal/); the host (host/),
// whose real form is each platform's system host (posix/, windows/, web/);
// the texts (text/).
//
// The console is 80 columns wide, texts are CP866 bytes (see cp866.h), and
// what leaves the program is UTF-8.
#pragma once

#include <cstdint>
#include <source_location>
#include <span>
#include <string_view>

#include "console/limits.h"
#include "console/stop.h"

namespace console {

// Screen
void clear_screen();
void write_text(std::string_view cp866_text);
// `value` in decimal, right-aligned with leading blanks in `width` characters;
// a longer number is written whole.
void write_int(std::int32_t value, int width);
// write_int(value, width) for each of `values` in turn: Ctrl-C is looked at
// before each row rather than before each value.
void write_ints(std::span<const std::int16_t> values, int width);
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

// What the running program may take (see Limits).
const Limits& limits();

}  // namespace console
