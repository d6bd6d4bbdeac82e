/*
 * Screen calls such as write_text act on a pending interrupt first, then change the Screen, then
 * check the output. Reading goes through line_or_stop, which turns one read into text, no value at
 * end of input, or the end of the program. All of it works on the single detail::run, so the calls
 * share one screen, keyboard and host.
 */
#include "console/console.h"

#include <optional>
#include <string>

#include "console/line_editor.h"
#include "console/number.h"
#include "console/screen.h"

namespace console {

namespace {

Screen& screen() {
  return detail::run.screen;
}

// One line from the keyboard; a stop ends the program at `where`.
std::optional<std::string> line_or_stop(const std::source_location& where) {
  // No value leaves the choice to the caller: read_int_line makes it error 106, read_line simply
  // returns.
  detail::Run& run = detail::run;
  LineRead read = console::read_line(run.keyboard, run.screen, run.echo, run.terminal_keys);
  check_output();
  switch (read.status) {
    case LineRead::Status::line:
      return std::move(read.text);
    case LineRead::Status::ended:
      return std::nullopt;
    case LineRead::Status::interrupted:
      stop_on_interrupt();
    case LineRead::Status::failed:
      run_time_error(100, where);
  }
  return std::nullopt;
}

}  // namespace

void clear_screen() {
  check_interrupt();
  screen().clear();
  check_output();
}

void write_text(std::string_view cp866_text) {
  check_interrupt();
  screen().put(cp866_text);
  check_output();
}

void write_int(std::int32_t value, int width) {
  check_interrupt();
  screen().put_field(value, width);
  check_output();
}

namespace {
// The values of an array, one at a time.
struct ArrayValues {
  std::span<const std::int16_t> values;
  bool empty() const { return values.empty(); }
  std::int16_t take() {
    // front() needs a non-empty span, so empty() must be asked before each take().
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
  screen().line_end();
  check_output();
}

std::int32_t read_int_line(std::source_location where) {
  for (;;) {
    check_interrupt();
    const std::optional<std::string> line = line_or_stop(where);
    // End of input must stop the loop here; treated like a blank line, it would be waited on
    // again.
    if (!line) run_time_error(106, where);
    const std::string_view word = first_word(*line);
    if (word.empty()) continue;  // an empty or blank line: wait for another
    // Just the first word counts: "12 abc" gives 12, "abc 12" is error 106.
    const auto value = parse_int(word);
    if (!value) run_time_error(106, where);
    return *value;
  }
}

void read_line(std::source_location where) {
  check_interrupt();
  line_or_stop(where);
}

void randomize() {
  detail::run.host->seed_random();
}

int random_below(int n) {
  return detail::run.host->random_below(n);
}

const Limits& limits() {
  return detail::run.limits;
}

}  // namespace console
