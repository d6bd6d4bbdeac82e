// Shell sort with the steps 8, 7, 5, 2, 1 and sentinels below the array.
// Its check (shellsort/invariant.h): before each element is inserted, every
// chain of the pass's step below it is in order.
#include "shellsort/shell_sort.h"

#include <cassert>

#include "console/invariant.h"
#include "shellsort/invariant.h"

namespace shellsort {

void shell_sort(ElementArray& elements, std::int16_t n, Counters& counters) {
  counters = Counters{};
  // Decreasing steps, ending with 1 so that the last pass is a plain insertion sort.
  const std::array<std::int16_t, 5> step_table = {8, 7, 5, 2, 1};

  for (const int h : step_table) {
    for (int i = h + 1; i <= n; ++i) {
      const std::int32_t x = elements[i];
      int j = i - h;
      // Invariant: before inserting elements[i], held in x, every chain of
      // step h within elements[1..i-1] is in non-descending order.
      INVARIANT(chains_in_order(elements, h, i - 1), h, i, j, x);
      // No bound test: the chain ends in a sentinel cell (index 1-h..0,
      // never below -7), whose 0 is not greater than any value here.
      while (elements[j] > x) {
        elements[j + h] = elements[j];
        j -= h;
        counters.c += 1;
        counters.m += 1;
        assert(j > lowest_index);
      }
      elements[j + h] = static_cast<std::int16_t>(x);
      counters.c += 2;  // taking x and storing it back: two in C, none in M
    }
  }
}

}  // namespace shellsort
