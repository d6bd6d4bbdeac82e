// Every way out of a program: the message or "^C" it writes, and its status.
#include "console/stop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/run.h"
#include "console/watch.h"

namespace console {

namespace {

// The same stop always gives the same location: a code for the source file
// and the line within it.
std::string location_text(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const unsigned segment = (hash >> 16) ^ (hash & 0xFFFF);
  const unsigned offset = where.line() & 0xFFFF;
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

// Writes what is waiting and ends the program with `status`, or with 101
// when the output cannot take it.
[[noreturn]] void flush_and_end(int status) {
  Screen& screen = current_run.screen;
  screen.flush();
  if (screen.failed()) status = 101;
  end_program(status);
}

}  // namespace

void end_program(int status) {
  // The run is over: nothing is watched any more, and a sort that a test
  // calls after it, outside any run, finds no host of the run that ended.
  stop_watching();
  Host& host = *current_run.host;
  current_run.host = nullptr;
  host.exit(status);
  std::abort();  // a host's exit never returns
}

void run_time_error(int code, std::source_location where) {
  Screen& screen = current_run.screen;
  // The message stands on a row of its own, whole, so that it reads (and
  // greps) as one line even when the program stopped within a row.
  if (!screen.at_row_start()) screen.line_end();
  char number[4];
  std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(code) % 1000u);
  screen.put("Runtime error ");
  screen.put(number);
  screen.put(" at ");
  screen.put(location_text(where));
  screen.put(".");
  screen.line_end();
  flush_and_end(code);
}

void stop_on_interrupt() {
  Screen& screen = current_run.screen;
  // A Ctrl-C that came as a signal has been shown as "^C" already by a
  // terminal with its own echo on; a transcript always gets it, and so does
  // a Ctrl-C that came as a byte of input.
  const bool shown =
      screen.terminal() && *current_run.interrupted != 0 && current_run.host->showed_interrupt();
  if (!shown) screen.put("^C");
  screen.line_end();
  flush_and_end(255);
}

void stop_on_memory_exhausted() {
  // Should the way out itself ask for memory, it ends at once.
  static bool stopping = false;
  if (stopping) end_program(203);
  stopping = true;
  run_time_error(203);
}

void stop_on_write_failure() {
  end_program(101);
}

void check_interrupt() {
  if (*current_run.interrupted != 0) stop_on_interrupt();
}

void check_output() {
  ++current_run.outputs;
  if (watch_on) watch_output();
  if (current_run.screen.failed()) stop_on_write_failure();
}

void stop_at_end() {
  Screen& screen = current_run.screen;
  // The shell's prompt comes on a row of its own, also when the input ended
  // at the final wait. A transcript stays as the dialogue wrote it.
  if (screen.terminal() && !screen.at_row_start()) screen.line_end();
  flush_and_end(0);
}

}  // namespace console
