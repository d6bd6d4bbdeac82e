// The console's operations, each on the current run's screen and keyboard:
// Ctrl-C is looked at before, a failed write after.
#include "console/console.h"

#include <optional>
#include <string>

#include "console/line_editor.h"
#include "console/number.h"
#include "console/run.h"
#include "console/screen.h"
#include "console/watch.h"

namespace console {

namespace {

Screen& screen() {
  return current_run.screen;
}

// One line from the keyboard, or nothing at end of input. The one place
// where the outcome of a read becomes a way out: Ctrl-C, or run-time error
// 100 at `where` for input that cannot be read.
std::optional<std::string> line_or_stop(const std::source_location& where) {
  end_watch();
  Run& run = current_run;
  LineRead read = edit_line(run.keyboard, run.screen, run.echo, run.terminal_keys);
  check_output();
  switch (read.outcome) {
    case ReadOutcome::ready:
      return std::move(read.text);
    case ReadOutcome::ended:
    case ReadOutcome::woken:  // never: the line editor waits again
      return std::nullopt;
    case ReadOutcome::interrupted:
      stop_on_interrupt();
    case ReadOutcome::failed:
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

void write_ints(std::span<const std::int16_t> values, int width) {
  FieldWriter fields(width);
  for (const std::int16_t value : values) fields.write(value);
  fields.close();
}

FieldWriter::FieldWriter(int width) : width_(width) {
  check_interrupt();
  open_room();
}

void FieldWriter::open_room() {
  if (width_ != value_field_width) return;  // every value through write_int
  const std::span<char> room = screen().fields_room();
  start_ = next_ = room.data();
  end_ = room.data() + room.size();
}

void FieldWriter::close() {
  screen().fields_laid_out(static_cast<std::size_t>(next_ - start_) / value_field_width);
  start_ = next_ = end_ = nullptr;
  check_output();
}

void FieldWriter::write_other(std::int16_t value) {
  close();
  if (width_ == value_field_width && ready_made(value) && screen().at_row_start()) {
    // The fields filled the row: the next one begins with this value.
    check_interrupt();
    open_room();
    lay_out(value);
    return;
  }
  write_int(value, width_);
  open_room();
}

void write_line() {
  check_interrupt();
  screen().line_end();
  check_output();
}

std::int32_t read_int_line(std::source_location where) {
  for (;;) {
    check_interrupt();
    current_run.host->reading_line(Host::LineFor::number);
    const std::optional<std::string> line = line_or_stop(where);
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
  current_run.host->reading_line(Host::LineFor::enter);
  line_or_stop(where);
}

void randomize(int count) {
  current_run.host->seed_random(count);
}

int random_below(int n) {
  return current_run.host->random_below(n);
}

const Limits& limits() {
  return current_run.limits;
}

}  // namespace console
