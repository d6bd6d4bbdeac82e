// What a host that says nothing else is: an 80-column terminal with a clock
// standing still, never stopped (its writes go out whole), that does not
// show Ctrl-C itself, moves its cursor and echoes nothing, and whose sorts
// no one watches.
#include "console/host.h"

namespace console {

int Display::terminal_width() {
  return 80;
}
std::int64_t Display::clock_ms() {
  return 0;
}
bool Display::resumed() {
  return false;
}
bool Display::write_until_stopped(std::string_view bytes, std::size_t& written) {
  written = bytes.size();
  return write(bytes);
}
bool Host::terminal_moves_cursor() const {
  return true;
}
bool Host::terminal_echoes_input() const {
  return false;
}
bool Host::showed_interrupt() const {
  return false;
}
void Host::reading_line(LineFor) {}
bool Host::watched() {
  return false;
}
void Host::watch_begins(Watched, std::span<const std::int16_t>) {}
std::int64_t Host::show_steps(std::span<const WatchedStep>, std::int64_t, bool,
                              const WatchedFigures*) {
  return 0;
}

}  // namespace console
