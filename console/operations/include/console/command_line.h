// The command line. The programs take no arguments but a seed, which fixes
// the values that a run draws; a command-line user who asks for help or
// the version gets an answer before any dialogue, and any other argument
// is refused.
#pragma once

#include <string_view>

namespace console {

// What a program says of itself on the command line.
struct ProgramInfo {
  std::string_view name;     // as it is started: "shellsort"
  std::string_view summary;  // its manual's one-line description
};

// Returns at once when there is no argument, and after `--seed S` (S a
// whole number from 0 to 2^64 - 1), which seeds the system's host with S
// instead of the time of day: the same seed draws the same values on every
// platform and in the web page (?seed=S). Otherwise the program ends
// before any dialogue: --help (and /? on Windows) writes the usage on
// standard output, --version the version, both with status 0; any other
// argument, and a seed that is no such number, gets a one-line message
// naming it on standard error, status 2.
void answer_command_line(int argc, const char* const* argv, const ProgramInfo& info);

}  // namespace console
