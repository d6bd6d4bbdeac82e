// The count in use of an array program, from the typed count.
#include "sort_data/count.h"

#include <algorithm>

namespace sort_data {

std::int16_t count_in_use(std::int32_t typed, std::int16_t capacity) {
  return std::min(low_16_bits(typed), capacity);
}

}  // namespace sort_data
