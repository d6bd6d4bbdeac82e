// The console host of every test and fuzz target: a scripted keyboard,
// scripted random values and captured output, with failures, Ctrl-C and
// resumes acted out where a test asks. Ending the program throws
// ProgramExit, which run_scripted() catches, so a whole program runs inside
// a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "console/host.h"
#include "console/program.h"

namespace console::testing {

struct ProgramExit {
  int status;
};

// A check's state in words: the name of its check, then each variable it
// names as name=value ("chains_in_order h=5 i=14 j=9 x=37"); empty for a
// step that is no check.
std::string state_words(const WatchedState* state);

class ScriptedHost final : public Host {
 public:
  // Bytes of standard input, handed out at most `read_size` at a time.
  std::string input;
  std::size_t read_size = 4096;
  bool terminal_in = false;
  bool terminal_out = false;
  // An output terminal that moves its cursor (not TERM=dumb), and one whose
  // own line editing echoes the keys (the program did not take it).
  bool moves_cursor = true;
  bool echoes_input = false;
  // Values that random_below gives, in order; each must lie below its n, and
  // a test fails when they are used up. With `any_random_values` (a fuzz
  // target's, drawn from its input) each is taken modulo its n instead, and
  // past the last one come values spread neither in order nor against it.
  std::vector<int> random_values;
  bool any_random_values = false;
  // Failures and Ctrl-C to act out: once this many bytes of input have been
  // read, the next read fails, or Ctrl-C is pressed.
  std::size_t fail_read_at = std::numeric_limits<std::size_t>::max();
  std::size_t interrupt_at = std::numeric_limits<std::size_t>::max();
  // Writes fail once this many bytes are out.
  std::size_t fail_write_at = std::numeric_limits<std::size_t>::max();
  // Ctrl-C is pressed once this many bytes are out.
  std::size_t interrupt_at_output = std::numeric_limits<std::size_t>::max();
  // The program is stopped and resumed (Ctrl-Z, fg) once this many bytes of
  // input have been read: the next read is cut short, as by a signal.
  std::size_t resume_at = std::numeric_limits<std::size_t>::max();
  // The terminal: its columns, whether it shows Ctrl-C itself, and how far
  // its clock moves at every look.
  int width = 80;
  bool shows_interrupt = false;
  std::int64_t ms_per_clock_read = 0;

  // What happened.
  std::string output;
  std::vector<std::size_t> output_at_reads;  // output.size() at every read
  int writes = 0;                            // calls of write
  std::vector<int> random_limits;            // the n of every random_below call
  std::vector<int> drawn;                    // every value that random_below gave
  int seeds = 0;                             // calls of seed_random
  std::vector<int> draws_told;               // the count that each call said it draws
  bool seeded_before_first_draw = true;
  std::vector<LineFor> lines_read_for;  // what each line read was for
  // A watcher of the sorts, with `watching`: what each sort watched began
  // on, every step handed over, and where a pass began (the index of its
  // first step in `steps`). The watcher lets every step be made at once.
  bool watching = false;
  std::vector<std::vector<std::int16_t>> watched_values;
  std::vector<WatchedStep> steps;  // each check's state kept in `states`
  std::deque<WatchedState> states;
  std::vector<std::size_t> passes;
  std::vector<WatchedFigures> figures;  // at the end of each pass, where given

  bool input_is_terminal() const override;
  bool output_is_terminal() const override;
  bool terminal_moves_cursor() const override;
  bool terminal_echoes_input() const override;
  BytesRead read(char* buffer, std::size_t size) override;
  bool write(std::string_view bytes) override;
  int terminal_width() override;
  std::int64_t clock_ms() override;
  bool resumed() override;
  bool showed_interrupt() const override;
  void reading_line(LineFor what) override;
  const volatile std::sig_atomic_t& interrupt_flag() const override;
  bool watched() override;
  void watch_begins(Watched what, std::span<const std::int16_t> values) override;
  std::int64_t show_steps(std::span<const WatchedStep> handed, std::int64_t next, bool pass_begins,
                          const WatchedFigures* pass_figures) override;
  void seed_random(int count) override;
  int random_below(int n) override;
  [[noreturn]] void exit(int status) override;

 private:
  std::size_t input_pos_ = 0;
  std::size_t next_random_ = 0;
  volatile std::sig_atomic_t interrupted_ = 0;
  bool resumed_ = false;
  std::int64_t clock_ = 0;
};

struct RunResult {
  int status;
  std::string output;  // UTF-8, as it left the program
};

// Runs a program's flow (any callable) on `host` until it ends; a test
// lowers `limits` to reach a stop for exhaustion.
template <class Flow>
RunResult run_scripted(ScriptedHost& host, Flow&& flow, const Limits& limits = {}) {
  try {
    run_program(host, std::forward<Flow>(flow), limits);
  } catch (const ProgramExit& exit) {
    return {exit.status, host.output};
  }
}

// The common case: keyboard input and random values, output to a pipe.
template <class Flow>
RunResult run_scripted(Flow&& flow, std::string input, std::vector<int> random_values = {}) {
  ScriptedHost host;
  host.input = std::move(input);
  host.random_values = std::move(random_values);
  return run_scripted(host, std::forward<Flow>(flow));
}

}  // namespace console::testing
