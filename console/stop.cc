#include "console/stop.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {

namespace {

// The same stop always gives the same location: a code for the source file
// and the line within it.
std::string location_text(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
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

}  // namespace

void end_program(int status) {
  detail::current_host().exit(status);
  std::abort();  // a host's exit never returns
}

void run_time_error(int code, std::source_location where) {
  Screen& screen = detail::current_screen();
  // The message stands on a row of its own, whole, so that it reads (and
  // greps) as one line even when the program stopped within a row.
  screen.end_echo();
  if (!screen.at_row_start()) screen.line_end();
  char number[4];
  std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(code) % 1000u);
  screen.put("Runtime error ");
  screen.put(number);
  screen.put(" at ");
  screen.put(location_text(where));
  screen.put(".");
  screen.line_end();
  screen.flush();
  end_program(code);
}

void stop_on_interrupt() {
  Screen& screen = detail::current_screen();
  screen.end_echo();
  // A Ctrl-C that came as a signal has been shown as "^C" already by a
  // terminal with its own echo on; a transcript always gets it, and so does
  // a Ctrl-C that came as a byte of input.
  const bool shown = screen.terminal() && *detail::interrupt_flag != 0 &&
                     detail::current_host().showed_interrupt();
  if (!shown) screen.put("^C");
  screen.line_end();
  screen.flush();
  end_program(255);
}

void detail::end_run() {
  Screen& screen = current_screen();
  // The shell's prompt comes on a row of its own, also when the input ended
  // at the final wait. A transcript stays as the dialogue wrote it.
  if (screen.terminal() && !screen.at_row_start()) screen.line_end();
  screen.flush();
  end_program(0);
}

}  // namespace console
