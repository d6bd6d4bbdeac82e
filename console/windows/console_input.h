// A console keyboard through the console API: key events as the bytes a
// POSIX terminal sends for the same keys, or whole lines of the console's
// own line editing, as UTF-8 either way.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "console/host.h"
#include "console_keys.h"

namespace console {

class ConsoleInput {
 public:
  // `interrupt` is set by the Ctrl-C handler and ends every wait.
  ConsoleInput(HANDLE input, HANDLE interrupt) : input_(input), interrupt_(interrupt) {}

  // Keys one at a time, the program editing the line: waits for at least
  // one key, or for Ctrl-C.
  Host::BytesRead read_keys(char* buffer, std::size_t size);
  // A line of the console's own editing and echo, up to its Enter: waits
  // for it, or for Ctrl-C. A line that starts with Ctrl-Z is end of input.
  Host::BytesRead read_line(char* buffer, std::size_t size);
  // Waits for Enter, whatever else is pressed meanwhile.
  void wait_for_enter();

 private:
  // Hands out what was read and is waiting, at most `size` bytes.
  Host::BytesRead hand_out(char* buffer, std::size_t size);
  void add_key(const KEY_EVENT_RECORD& key);

  HANDLE input_;
  HANDLE interrupt_;
  ConsoleKeys keys_;     // key events as a terminal's bytes
  std::string pending_;  // bytes read, not yet handed out
};

}  // namespace console
