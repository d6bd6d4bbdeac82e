// The generator of a real run: seeded from the time of day, drawing by
// rejection.
#include "console/clock_random.h"

#include <chrono>
#include <cstdint>

namespace console {

void ClockRandom::seed_from_clock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  engine_.seed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// The engine's 64 bits, drawn again while they fall below 2^64 mod n: the
// rest is a whole number of runs of n values, so each remainder is equally
// likely. The engine is the same on every standard library and so is this
// draw, so that one seed gives one run's values on every platform.
int ClockRandom::below(int n) {
  const auto range = static_cast<std::uint64_t>(n);
  const std::uint64_t too_low = (0 - range) % range;  // 2^64 mod n
  std::uint64_t bits = engine_();
  while (bits < too_low) bits = engine_();
  return static_cast<int>(bits % range);
}

}  // namespace console
