/*
 * Plays a scripted console for one run: start() resets the record, read() deals out the input in
 * small pieces, and write() and random_below() log what the program does. The input is held as a
 * view that read() shortens, so the caller's bytes must outlive the run.
 */
#include "fuzz/fuzz_host.h"

#include <algorithm>

namespace fuzz_host {

void FuzzHost::start(std::string_view input, std::size_t read_size, bool terminal_in,
                     bool terminal_out, std::string_view values, console::Limits limits) {
  input_ = input;
  read_size_ = std::max<std::size_t>(read_size, 1);
  terminal_in_ = terminal_in;
  terminal_out_ = terminal_out;
  values_ = values;
  limits_ = limits;
  fail_write_at = SIZE_MAX;
  output.clear();
  drawn.clear();
  drawn_below.clear();
  seeds = 0;
  seeded_before_first_draw = true;
}

console::Host::ReadResult FuzzHost::read(char* buffer, std::size_t size) {
  if (input_.empty()) return {ReadStatus::end};
  const std::size_t count = std::min({size, read_size_, input_.size()});
  input_.copy(buffer, count);
  input_.remove_prefix(count);
  return {ReadStatus::data, count};
}

bool FuzzHost::write(std::string_view bytes) {
  // Comparing with the room left avoids overflow when the limit is SIZE_MAX. With a limit of 61
  // and 60 bytes out, a write of 3 keeps one byte and fails.
  if (bytes.size() > fail_write_at - output.size()) {
    output.append(bytes.substr(0, fail_write_at - output.size()));
    return false;
  }
  output.append(bytes);
  return true;
}

int FuzzHost::random_below(int n) {
  if (seeds == 0) seeded_before_first_draw = false;
  drawn_below.push_back(n);
  const std::size_t i = drawn.size();
  // Past the fuzzer's values, a spread that is not sorted either way.
  const unsigned source = i < values_.size() ? static_cast<unsigned char>(values_[i])
                                             : static_cast<unsigned>(i * 7919 + 13);
  // A byte of 200 with n = 7 gives 4; n below 1 gives 0, avoiding a division by zero.
  const int value = n >= 1 ? static_cast<int>(source % static_cast<unsigned>(n)) : 0;
  drawn.push_back(value);
  return value;
}

}  // namespace fuzz_host
