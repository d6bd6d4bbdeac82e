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

int ClockRandom::below(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

}  // namespace console
