// The scripted host: input handed out as a test set it, output kept.
#include "console/testing/scripted_host.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace console::testing {

bool ScriptedHost::input_is_terminal() const {
  return terminal_in;
}
bool ScriptedHost::output_is_terminal() const {
  return terminal_out;
}
bool ScriptedHost::terminal_moves_cursor() const {
  return moves_cursor;
}
bool ScriptedHost::terminal_echoes_input() const {
  return echoes_input;
}
int ScriptedHost::terminal_width() {
  return width;
}
std::int64_t ScriptedHost::clock_ms() {
  // The clock moves before it is read, so the first look already gives one step. With the default
  // step of 0 it stands still, and the 25 ms flush in Screen::terminal_line_end never comes due.
  return clock_ += ms_per_clock_read;
}
bool ScriptedHost::resumed() {
  return std::exchange(resumed_, false);
}
bool ScriptedHost::showed_interrupt() const {
  return shows_interrupt;
}

void ScriptedHost::reading_line(LineFor what) {
  lines_read_for.push_back(what);
}
const volatile std::sig_atomic_t& ScriptedHost::interrupt_flag() const {
  return interrupted_;
}
std::string state_words(const WatchedState* state) {
  if (state == nullptr) return "";
  std::string words(check_name(*state));
  each_variable(*state, [&words](std::string_view name, std::int32_t value) {
    words += " " + std::string(name) + "=" + std::to_string(value);
  });
  return words;
}

bool ScriptedHost::watched() {
  return watching;
}
void ScriptedHost::watch_begins(Watched, std::span<const std::int16_t> values) {
  watched_values.emplace_back(values.begin(), values.end());
}
std::int64_t ScriptedHost::show_steps(std::span<const WatchedStep> handed, std::int64_t,
                                      bool pass_begins, const WatchedFigures* pass_figures) {
  for (WatchedStep step : handed) {
    // The kept step must point to a kept state. Growing a deque at its end leaves earlier elements
    // in place; a vector could move them and break the pointers already in `steps`.
    if (step.state != nullptr) step.state = &states.emplace_back(*step.state);
    steps.push_back(step);
  }
  if (pass_figures) figures.push_back(*pass_figures);
  // Taken after this call's steps are in, so it is the index of the next step to be handed over.
  if (pass_begins) passes.push_back(steps.size());
  return INT64_MAX;
}
void ScriptedHost::seed_random(int count) {
  ++seeds;
  draws_told.push_back(count);
}
void ScriptedHost::exit(int status) {
  throw ProgramExit{status};
}

Host::BytesRead ScriptedHost::read(char* buffer, std::size_t size) {
  output_at_reads.push_back(output.size());
  // A resume and Ctrl-C are tried before failure and end. Both take no bytes and come once from
  // here, so a later read goes on from the same place.
  if (input_pos_ >= resume_at) {
    resume_at = std::numeric_limits<std::size_t>::max();
    resumed_ = true;
    return {ReadOutcome::woken};
  }
  if (input_pos_ >= interrupt_at && !interrupted_) {
    interrupted_ = 1;
    return {ReadOutcome::interrupted};
  }
  if (input_pos_ >= fail_read_at) return {ReadOutcome::failed};
  if (input_pos_ >= input.size()) return {ReadOutcome::ended};
  std::size_t count = std::min({size, read_size, input.size() - input_pos_});
  // A chunk stops at a mark still ahead: with interrupt_at 4 and ten bytes waiting, the first read
  // gives 4 and the second reports Ctrl-C. Past the mark, input_pos_ + 1 makes the difference 1
  // instead of letting it wrap, so bytes then come singly.
  count = std::min(count, std::max(interrupt_at, input_pos_ + 1) - input_pos_);
  count = std::min(count, std::max(fail_read_at, input_pos_ + 1) - input_pos_);
  input.copy(buffer, count, input_pos_);
  input_pos_ += count;
  return {ReadOutcome::ready, count};
}

bool ScriptedHost::write(std::string_view bytes) {
  ++writes;
  if (output.size() + bytes.size() > fail_write_at) {
    // What still fits goes out: with fail_write_at 3 and "ab" kept, writing "cde" adds only "c".
    output.append(bytes.substr(0, fail_write_at - std::min(fail_write_at, output.size())));
    return false;
  }
  output.append(bytes);
  if (output.size() >= interrupt_at_output) interrupted_ = 1;
  return true;
}

int ScriptedHost::random_below(int n) {
  random_limits.push_back(n);
  if (seeds == 0) seeded_before_first_draw = false;
  const std::size_t i = next_random_++;
  int value = 0;
  if (any_random_values) {
    const auto source = i < random_values.size() ? static_cast<unsigned>(random_values[i])
                                                 : static_cast<unsigned>(i * 7919 + 13);
    // The unsigned cast brings a negative value into range too, and max(n, 1) avoids a division by
    // zero.
    value = static_cast<int>(source % static_cast<unsigned>(std::max(n, 1)));
  } else {
    if (i >= random_values.size()) throw std::logic_error("random values used up");
    value = random_values[i];
    if (value < 0 || value >= n) throw std::logic_error("scripted random value out of range");
  }
  drawn.push_back(value);
  return value;
}

}  // namespace console::testing
