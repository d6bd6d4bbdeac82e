// Two runs in order merged eight values at a time, for the runs of 16 to
// 256 values of the sort's middle passes: a head-against-head merge guesses
// there for every value which run gives the next one, and is wrong about as
// often as right; this merge guesses once for every eight values.
//
// The method: two vectors of eight values in order are merged by a bitonic
// network (min and max of the one against the other reversed, then three
// rounds of exchanges within each half): the lower eight go out, the upper
// eight stay. The next eight come from the run whose next value is the
// smaller. Invariant: the eight values that stay and all the values not yet
// loaded are no smaller than any value that went out, so what goes out is
// in order. Of two equal values it does not matter which run gave which.
//
// On processors other than x86-64 (whose SSE2 it uses) the runs are merged
// head against head.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace listsort {

namespace vector_merge {

#if defined(__SSE2__) && defined(__x86_64__)
using Vector = __m128i;  // eight 16-bit values, lane 0 first

inline Vector load(const std::int16_t* values) {
  return _mm_loadu_si128(reinterpret_cast<const Vector*>(values));
}

// put(value) for the eight values in lane order, taken out of the register
// (through memory a narrow read right after a wide write would wait).
template <class Put>
void put_each(Vector vector, Put& put) {
  const auto lower = static_cast<std::uint64_t>(_mm_cvtsi128_si64(vector));
  const auto upper =
      static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(vector, vector)));
  const std::uint64_t halves[] = {lower, upper};
  for (const std::uint64_t half : halves) {
    for (int shift = 0; shift < 64; shift += 16) {
      put(static_cast<std::int16_t>(static_cast<std::uint16_t>(half >> shift)));
    }
  }
}

// Lanes i and i + distance exchanged into order, where `lower` marks the
// lanes i and `partner` holds each lane's partner value.
inline Vector exchange(Vector values, Vector partner, Vector lower) {
  const Vector low = _mm_min_epi16(values, partner);
  const Vector high = _mm_max_epi16(values, partner);
  return _mm_or_si128(_mm_and_si128(lower, low), _mm_andnot_si128(lower, high));
}

// Eight values that rise and then fall (or the other way), put in order.
inline Vector sort_bitonic(Vector values) {
  const Vector lanes_0_to_3 = _mm_set_epi16(0, 0, 0, 0, -1, -1, -1, -1);
  const Vector lanes_0_1_4_5 = _mm_set_epi16(0, 0, -1, -1, 0, 0, -1, -1);
  const Vector even_lanes = _mm_set_epi16(0, -1, 0, -1, 0, -1, 0, -1);
  values = exchange(values, _mm_shuffle_epi32(values, 0x4E), lanes_0_to_3);
  values = exchange(values, _mm_shuffle_epi32(values, 0xB1), lanes_0_1_4_5);
  const Vector pairs_swapped = _mm_shufflehi_epi16(_mm_shufflelo_epi16(values, 0xB1), 0xB1);
  return exchange(values, pairs_swapped, even_lanes);
}

inline Vector reversed(Vector values) {
  return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(values, 0x1B), 0x1B), 0x4E);
}

// `low` gets the eight smallest of two vectors in order, `high` the eight
// largest, both in order.
inline void merge(Vector first, Vector second, Vector& low, Vector& high) {
  const Vector other_way = reversed(second);
  low = sort_bitonic(_mm_min_epi16(first, other_way));
  high = sort_bitonic(_mm_max_epi16(first, other_way));
}
#endif

}  // namespace vector_merge

// `first` and `second` hold `size` values each in non-descending order;
// put(value) is called for all 2 size of them in non-descending order.
// `size` is a positive multiple of 8.
template <class Put>
void merge_runs_by_eights(const std::int16_t* first, const std::int16_t* second, std::size_t size,
                          Put put) {
#if defined(__SSE2__) && defined(__x86_64__)
  using namespace vector_merge;
  Vector staying = load(first);
  Vector next = load(second);
  std::size_t from_first = 8;
  std::size_t from_second = 8;
  for (;;) {
    Vector low;
    merge(staying, next, low, staying);
    put_each(low, put);
    if (from_first == size && from_second == size) break;
    if (from_second == size || (from_first < size && first[from_first] <= second[from_second])) {
      next = load(first + from_first);
      from_first += 8;
    } else {
      next = load(second + from_second);
      from_second += 8;
    }
  }
  put_each(staying, put);
#else
  std::size_t from_first = 0;
  std::size_t from_second = 0;
  while (from_first < size && from_second < size) {
    put(second[from_second] < first[from_first] ? second[from_second++] : first[from_first++]);
  }
  while (from_first < size) put(first[from_first++]);
  while (from_second < size) put(second[from_second++]);
#endif
}

}  // namespace listsort
