// What every platform's host does alike: the clock, the generator and the
// ending.
#include "console/system_host.h"

#include <chrono>
#include <cstdlib>
#include <exception>

#include "process_end.h"

namespace console {

SystemHost::SystemHost() {
  the_host = this;
  std::set_terminate(on_terminate);
}

void SystemHost::on_terminate() {
  the_host->give_back();
  std::abort();
}

std::int64_t SystemHost::clock_ms() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void SystemHost::seed_random(int) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  seeded_ = seed_.value_or(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  engine_.seed(seeded_);
}

// The engine's 64 bits, drawn again while they fall below 2^64 mod n: the
// rest is a whole number of runs of n values, so each remainder is equally
// likely. The engine is the same on every standard library and so is this
// draw, so that one seed gives one run's values on every platform.
int SystemHost::random_below(int n) {
  const auto range = static_cast<std::uint64_t>(n);
  const std::uint64_t too_low = (0 - range) % range;  // 2^64 mod n
  std::uint64_t bits = engine_();
  while (bits < too_low) bits = engine_();
  return static_cast<int>(bits % range);
}

void SystemHost::before_end(int) {}

void SystemHost::exit(int status) {
  give_back();
  before_end(status);
  before_process_end();
  std::_Exit(status);
}

}  // namespace console
