#include "console/mersenne_twister.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace console {
namespace {

// From any seed, the same draws as the standard library's generator, over
// several twists of the state (312 draws each) and after seeding again.
TEST(MersenneTwister64, DrawsWhatTheStandardGeneratorDraws) {
  const std::uint64_t seeds[] = {0, 1, 5489, 0xFFFFFFFFFFFFFFFF, 1767182400123456789};
  for (const std::uint64_t seed : seeds) {
    std::mt19937_64 standard(seed);
    MersenneTwister64 ours(seed);
    for (int draw = 0; draw < 2000; ++draw) {
      ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << draw;
    }
    standard.seed(seed + 1);
    ours.seed(seed + 1);
    for (int draw = 0; draw < 700; ++draw) {
      ASSERT_EQ(ours(), standard()) << "seed " << seed + 1 << ", draw " << draw;
    }
  }
}

// The check the C++ standard gives for the generator: the 10000th draw
// from the default seed.
TEST(MersenneTwister64, TenThousandthDrawFromTheDefaultSeed) {
  MersenneTwister64 engine;
  for (int draw = 1; draw < 10000; ++draw) engine();
  EXPECT_EQ(engine(), 9981545732273789042U);
}

// As the programs draw: through the standard distribution, which takes
// one or more draws of the engine for each number.
TEST(MersenneTwister64, GivesTheSameNumbersThroughTheDistribution) {
  std::mt19937_64 standard(20261231);
  MersenneTwister64 ours(20261231);
  for (int n = 1; n < 5000; ++n) {
    const int below = n % 200 + 1;
    ASSERT_EQ(std::uniform_int_distribution<int>(0, below - 1)(ours),
              std::uniform_int_distribution<int>(0, below - 1)(standard))
        << n;
  }
}

}  // namespace
}  // namespace console
