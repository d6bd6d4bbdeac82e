// A console host for the fuzz targets: like the scripted host of the tests,
// but its buffers are made once and reused from input to input, the input
// is a view of the fuzzer's bytes, and the random values come from the fuzz
// input too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.h"
#include "console/stop.h"
#include "console/testing/scripted_host.h"

namespace fuzz_host {

class FuzzHost final : public console::Host {
 public:
  // Starts a run on `input`, handed out at most `read_size` bytes at a time.
  // The drawn values are `values` (each taken modulo the n asked for), then a
  // fixed sequence once they are used up.
  void start(std::string_view input, std::size_t read_size, bool terminal_in, bool terminal_out,
             std::string_view values, console::Limits limits);

  // Writes fail once this many bytes are out; start() sets no limit.
  std::size_t fail_write_at = SIZE_MAX;

  // What happened.
  std::string output;
  std::vector<int> drawn;        // every value that random_below gave
  std::vector<int> drawn_below;  // the n of every random_below call
  int seeds = 0;
  bool seeded_before_first_draw = true;

  bool input_is_terminal() const override { return terminal_in_; }
  bool output_is_terminal() const override { return terminal_out_; }
  ReadResult read(char* buffer, std::size_t size) override;
  bool write(std::string_view bytes) override;
  const volatile std::sig_atomic_t& interrupt_flag() const override { return interrupted_; }
  console::Limits limits() const override { return limits_; }
  void seed_random() override { ++seeds; }
  int random_below(int n) override;
  [[noreturn]] void exit(int status) override { throw console::testing::ProgramExit{status}; }

 private:
  std::string_view input_;
  std::size_t read_size_ = 1;
  bool terminal_in_ = false;
  bool terminal_out_ = false;
  std::string_view values_;
  console::Limits limits_;
  volatile std::sig_atomic_t interrupted_ = 0;
};

// Runs `flow` as a program on `host` and gives its exit status.
template <class Flow>
int run(FuzzHost& host, Flow&& flow) {
  try {
    console::run_program(host, std::forward<Flow>(flow));
  } catch (const console::testing::ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace fuzz_host
