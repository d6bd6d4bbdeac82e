// The 64-bit Mersenne Twister, drawing exactly what std::mt19937_64 draws
// from the same seed, so that a seed gives the same values as ever.
//
// std::mt19937_64 of GCC 12 twists its state with a branch on the lowest
// bit of each word, which is as good as random: the processor guesses it
// wrong every other word. Here that bit becomes a mask, and a draw costs
// about half as much.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace console {

class MersenneTwister64 {
 public:
  using result_type = std::uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~result_type{0}; }
  static constexpr result_type default_seed = 5489;

  explicit MersenneTwister64(result_type value = default_seed) { seed(value); }

  // As std::mt19937_64::seed(value).
  void seed(result_type value) {
    state_[0] = value;
    for (std::size_t i = 1; i < words; ++i) {
      const std::uint64_t before = state_[i - 1];
      state_[i] = seed_multiplier * (before ^ (before >> 62)) + i;
    }
    next_ = words;
  }

  result_type operator()() {
    if (next_ == words) twist();
    return tempered(state_[next_++]);
  }

 private:
  static constexpr std::size_t words = 312;
  static constexpr std::size_t shift = 156;  // the word that each new word takes in
  static constexpr std::uint64_t seed_multiplier = 6364136223846793005U;
  static constexpr std::uint64_t matrix = 0xB5026F5AA96619E9U;
  static constexpr std::uint64_t upper_bits = 0xFFFFFFFF80000000U;  // the upper 33

  // The new value of a word from its old value, the next word's and the
  // word `shift` places on.
  static std::uint64_t twisted(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
    const std::uint64_t joined = (word & upper_bits) | (next & ~upper_bits);
    return far ^ (joined >> 1) ^ ((0 - (joined & 1)) & matrix);
  }

  static std::uint64_t tempered(std::uint64_t word) {
    word ^= (word >> 29) & 0x5555555555555555U;
    word ^= (word << 17) & 0x71D67FFFEDA60000U;
    word ^= (word << 37) & 0xFFF7EEE000000000U;
    return word ^ (word >> 43);
  }

  // A new state, each word from words of the old one and, once those are
  // used up, from new ones, as the generator is defined.
  void twist() {
    std::size_t i = 0;
    for (; i < words - shift; ++i) state_[i] = twisted(state_[i], state_[i + 1], state_[i + shift]);
    for (; i < words - 1; ++i) {
      state_[i] = twisted(state_[i], state_[i + 1], state_[i + shift - words]);
    }
    state_[words - 1] = twisted(state_[words - 1], state_[0], state_[shift - 1]);
    next_ = 0;
  }

  std::array<std::uint64_t, words> state_{};
  std::size_t next_ = words;
};

}  // namespace console
