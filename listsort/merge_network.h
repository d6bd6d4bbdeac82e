// Two runs in order merged without a guess: Batcher's odd-even merge, a
// fixed series of compare-exchanges, for the short runs of the sort's first
// passes. There the next value of a head-against-head merge is as likely to
// come from either run, so a processor guessing the way of each comparison
// is wrong half the time; the exchanges have no way to guess.
//
// The result is the merge of the two runs, value for value: of two equal
// values it does not matter which run gave which.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace listsort {

namespace merge_network {

// `second` when `pick_second`, else `first`, worked out without a branch
// (a compiler turns a plain choice into one when it likes).
inline std::int16_t pick(bool pick_second, std::int16_t first, std::int16_t second) {
  const auto mask = static_cast<std::int16_t>(-static_cast<int>(pick_second));
  return static_cast<std::int16_t>(first ^ ((first ^ second) & mask));
}

// Puts `low` and `high` in order.
inline void exchange(std::int16_t& low, std::int16_t& high) {
  const bool swap = high < low;
  const std::int16_t smaller = pick(swap, low, high);
  high = pick(swap, high, low);
  low = smaller;
}

struct Exchange {
  std::size_t low, high;  // positions
};

// Calls `each(low, high)` for the exchanges that merge positions
// 0 .. size-1 with size .. 2 size-1, in the order they are made; size is a
// power of two.
template <std::size_t size, class Each>
constexpr void for_each_exchange(Each each) {
  constexpr std::size_t n = 2 * size;
  for (std::size_t distance = size; distance >= 1; distance /= 2) {
    for (std::size_t from = distance % size; from + distance < n; from += 2 * distance) {
      for (std::size_t i = 0; i < distance && from + i + distance < n; ++i) {
        each(from + i, from + i + distance);
      }
    }
  }
}

template <std::size_t size>
constexpr auto exchanges() {
  constexpr std::size_t count = [] {
    std::size_t c = 0;
    for_each_exchange<size>([&c](std::size_t, std::size_t) { ++c; });
    return c;
  }();
  std::array<Exchange, count> list{};
  std::size_t c = 0;
  for_each_exchange<size>([&](std::size_t low, std::size_t high) { list[c++] = {low, high}; });
  return list;
}

template <std::size_t size, std::size_t... index>
void exchange_all(std::array<std::int16_t, 2 * size>& values, std::index_sequence<index...>) {
  constexpr auto list = exchanges<size>();
  // One statement per exchange, with fixed positions: the values stay in
  // registers.
  (exchange(values[list[index].low], values[list[index].high]), ...);
}

}  // namespace merge_network

// `values` holds two runs of `size` values each in non-descending order, one
// after the other; afterwards all of them are in non-descending order.
template <std::size_t size>
void merge_runs(std::array<std::int16_t, 2 * size>& values) {
  static_assert(size > 0 && (size & (size - 1)) == 0, "runs of a power of two");
  merge_network::exchange_all<size>(
      values, std::make_index_sequence<merge_network::exchanges<size>().size()>{});
}

}  // namespace listsort
