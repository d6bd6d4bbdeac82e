// The host of a real run, on every platform: the seam between the console
// and the platform's own host (posix/, windows/, web/ beside this layer).
// What every platform does alike is written here once: the Ctrl-C flag, the
// generator, the clock and the ending. A platform's host extends SystemHost
// with what differs: taking its terminal or console and giving it back,
// reading, writing and the width.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <random>

#include "console/host.h"

namespace console {

class SystemHost : public Host {
 public:
  // Set to 1 by the platform's own handler of Ctrl-C (a signal handler, the
  // console's control handler on a thread of its own, the page writing into
  // the program's memory); nothing sets it back.
  static inline volatile std::sig_atomic_t interrupted = 0;

  const volatile std::sig_atomic_t& interrupt_flag() const final { return interrupted; }
  // A clock that never goes back: std::chrono::steady_clock.
  std::int64_t clock_ms() final;
  // std::mt19937_64 seeded from the time of day, or with the seed given
  // (seed_with), drawing by rejection so that every value is equally likely
  // and one seed gives one run's values on every standard library.
  void seed_random(int count) override;
  // The run draws the values of `seed` instead of the time of day's.
  void seed_with(std::uint64_t seed) { seed_ = seed; }
  // The seed of the values drawn since.
  std::uint64_t seeded() const { return seeded_; }
  int random_below(int n) override;

  // The one ending of a real run: the terminal or console given back, what
  // sanitizer and coverage builds do at the end, then std::_Exit, which runs
  // no exit handlers that could write after the last byte of the dialogue.
  [[noreturn]] void exit(int status) final;

#ifdef SORTDEMO_STEPS_CSV
  // The build that writes every step of its sorts as CSV (steps_csv.cc).
  bool watched() final;
  void watch_begins(Watched what, std::span<const std::int16_t> values) final;
  std::int64_t show_steps(std::span<const WatchedStep> steps, std::int64_t next, bool pass_begins,
                          const WatchedFigures* figures) final;
#endif

 protected:
  // An exception that nothing catches also gives the terminal back before
  // it aborts the program.
  SystemHost();

  // Puts the terminal or console back as it was found, for good; harmless
  // when it was never taken and when done twice.
  virtual void give_back() = 0;
  // The platform's last words, with the terminal given back: nothing by
  // default.
  virtual void before_end(int status);

 private:
  [[noreturn]] static void on_terminate();
  static inline SystemHost* the_host = nullptr;  // the one host of the process

  std::mt19937_64 engine_;
  std::optional<std::uint64_t> seed_;  // given on the command line
  std::uint64_t seeded_ = 0;
#ifdef SORTDEMO_STEPS_CSV
  Watched watched_what_ = Watched::array;
  std::int64_t steps_written_ = 0;
  int passes_begun_ = 0;
  bool header_written_ = false;
#endif
};

// The platform's host, made on first use; on a terminal it takes the
// terminal from then on and gives it back on every way out.
SystemHost& system_host();

}  // namespace console
