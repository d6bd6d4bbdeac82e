#include "console/console.h"

#include <optional>
#include <string>

#include "console/keyboard.h"
#include "console/number.h"
#include "console/screen.h"

namespace console {

namespace {

// The layers of the run, each with its own state.
Host* host = nullptr;
Screen screen;
Keyboard keyboard;
Limits run_limits;

}  // namespace

void detail::begin_run(Host& run_host) {
  host = &run_host;
  interrupt_flag = &run_host.interrupt_flag();
  run_limits = run_host.limits();
  screen.start(run_host, run_host.output_is_terminal());
  keyboard.start(run_host, screen);
}

Host& detail::current_host() {
  return *host;
}

Screen& detail::current_screen() {
  return screen;
}

void clear_screen() {
  check_interrupt();
  screen.clear();
}

void write_text(std::string_view cp866_text) {
  check_interrupt();
  screen.put(cp866_text);
}

void write_int(std::int32_t value, int width) {
  check_interrupt();
  screen.put_field(value, width);
}

namespace {
// The values of an array, one at a time.
struct ArrayValues {
  std::span<const std::int16_t> values;
  bool empty() const { return values.empty(); }
  std::int16_t take() {
    const std::int16_t value = values.front();
    values = values.subspan(1);
    return value;
  }
};
}  // namespace

void write_ints(std::span<const std::int16_t> values, int width) {
  write_ints_from(ArrayValues{values}, width);
}

void write_line() {
  check_interrupt();
  screen.line_end();
}

std::int32_t read_int_line(std::source_location where) {
  for (;;) {
    check_interrupt();
    const std::optional<std::string> line = keyboard.read_line(where);
    if (!line) run_time_error(106, where);
    const std::string_view word = first_word(*line);
    if (word.empty()) continue;  // an empty or blank line: wait for another
    const auto value = parse_int(word);
    if (!value) run_time_error(106, where);
    return *value;
  }
}

void read_line(std::source_location where) {
  check_interrupt();
  keyboard.read_line(where);
}

void randomize() {
  host->seed_random();
}

int random_below(int n) {
  return host->random_below(n);
}

const Limits& limits() {
  return run_limits;
}

}  // namespace console
