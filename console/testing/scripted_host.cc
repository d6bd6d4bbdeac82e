#include "console/testing/scripted_host.h"

#include <algorithm>
#include <stdexcept>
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
  return clock_ += ms_per_clock_read;
}
bool ScriptedHost::resumed() {
  return std::exchange(resumed_, false);
}
bool ScriptedHost::showed_interrupt() const {
  return shows_interrupt;
}
const volatile std::sig_atomic_t& ScriptedHost::interrupt_flag() const {
  return interrupted_;
}
Limits ScriptedHost::limits() const {
  return limit;
}
void ScriptedHost::seed_random() {
  ++seeds;
}
void ScriptedHost::exit(int status) {
  throw ProgramExit{status};
}

Host::ReadResult ScriptedHost::read(char* buffer, std::size_t size) {
  output_at_reads.push_back(output.size());
  if (input_pos_ >= resume_at) {
    resume_at = std::numeric_limits<std::size_t>::max();
    resumed_ = true;
    return {ReadStatus::interrupted};
  }
  if (input_pos_ >= interrupt_at && !interrupted_) {
    interrupted_ = 1;
    return {ReadStatus::interrupted};
  }
  if (input_pos_ >= fail_read_at) return {ReadStatus::failed};
  if (input_pos_ >= input.size()) return {ReadStatus::end};
  std::size_t count = std::min({size, read_size, input.size() - input_pos_});
  count = std::min(count, std::max(interrupt_at, input_pos_ + 1) - input_pos_);
  count = std::min(count, std::max(fail_read_at, input_pos_ + 1) - input_pos_);
  input.copy(buffer, count, input_pos_);
  input_pos_ += count;
  return {ReadStatus::data, count};
}

bool ScriptedHost::write(std::string_view bytes) {
  ++writes;
  if (output.size() + bytes.size() > fail_write_at) {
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
  if (next_random_ >= random_values.size()) throw std::logic_error("random values used up");
  const int value = random_values[next_random_++];
  if (value < 0 || value >= n) throw std::logic_error("scripted random value out of range");
  return value;
}

}  // namespace console::testing
