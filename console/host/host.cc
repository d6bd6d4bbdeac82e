// What a host that says nothing else is: an 80-column terminal with a clock
// standing still, never stopped (its writes go out whole), that does not
// show Ctrl-C itself, moves its cursor and echoes nothing.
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

}  // namespace console
