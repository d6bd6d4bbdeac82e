#include "heapsort/heap_sort.h"

#include <utility>

#include "console/console.h"
#include "heapsort/heapsort.h"

namespace heapsort {

namespace {

// Sifts elements[s] down into the heap below it within elements[1..last].
void sift_down(ElementArray& elements, std::int16_t s, std::int16_t last, Counters& counters) {
  std::int16_t i = s;  // the hole
  const std::int16_t x = elements[i];
  auto j = static_cast<std::int16_t>(2 * i);
  bool stop = false;
  while (j <= last && !stop) {
    counters.m += 1;
    // The smaller child, the left one on a tie. Which child that is, is as
    // good as random, so it is taken as a sum rather than by a branch, whose
    // mispredictions would cost more than the rest of the step.
    j = static_cast<std::int16_t>(j + (j < last && elements[j + 1] < elements[j]));
    if (x <= elements[j]) {
      stop = true;
    } else {
      elements[i] = elements[j];
      i = j;
      j = static_cast<std::int16_t>(2 * i);
    }
  }
  elements[i] = x;
  counters.m += 1;
  counters.c += 1;
}

// Makes elements[1..last] a min-heap from scratch: the heap of the previous
// pass is not reused.
void rebuild_heap(ElementArray& elements, std::int16_t last, Counters& counters) {
  for (auto s = static_cast<std::int16_t>(last / 2); s >= 1; --s)
    sift_down(elements, s, last, counters);
}

void write_counter_line(const Counters& counters) {
  console::write_text(c_label);
  console::write_int(counters.c, 0);
  console::write_text(m_label);
  console::write_int(counters.m, 0);
  console::write_line();
}

}  // namespace

void heap_sort(ElementArray& elements, std::int16_t n, Counters& counters) {
  counters = Counters{};
  if (n >= 1) {
    std::int16_t k = n;
    // Invariant: elements[k+1..n] hold the smallest values in non-increasing
    // order, none of them greater than a value in elements[1..k]. A count of
    // 1 still makes its one pass.
    do {
      rebuild_heap(elements, k, counters);
      std::swap(elements[1], elements[k]);
      --k;
      counters.m += 1;
      counters.c += 1;
    } while (k >= 2);
  }
  write_counter_line(counters);
}

}  // namespace heapsort
