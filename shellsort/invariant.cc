// The checks of the invariant, as invariant.h states them.
#include "shellsort/invariant.h"

#include <cstddef>

namespace shellsort {

bool chains_in_order(const ElementArray& elements, int h, int last) {
  const auto values = elements.range(1, last);
  // Every pair looked at, with no early way out: a few vector instructions.
  bool in_order = true;
  for (auto above = static_cast<std::size_t>(h); above < values.size(); ++above) {
    in_order &= values[above - static_cast<std::size_t>(h)] <= values[above];
  }
  return in_order;
}

}  // namespace shellsort
