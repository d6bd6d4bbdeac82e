// The generator of a real run, on every platform: std::mt19937_64, seeded
// from the time of day, drawing by rejection so that every value is equally
// likely.
#pragma once

#include <random>

namespace console {

class ClockRandom {
 public:
  void seed_from_clock();
  // A uniformly distributed number from 0 to n - 1, n >= 1.
  int below(int n);

 private:
  std::mt19937_64 engine_;
};

}  // namespace console
