// The heap sort of heapsort, largest value first. Unlike the textbook
// heapsort, which builds its heap once and after each exchange sifts down
// only the new root (about n log n steps), this one builds a min-heap of the
// whole unsorted front anew on every pass, from its last parent back to the
// root, and then moves that heap's smallest value behind it. That makes about
// n squared / 4 sift-downs in all: the work of a selection sort that finds
// each smallest value with a heap. Its checks (heapsort/invariant.h): after
// each sift-down, heap order along the path the held value went down; after
// each rebuild, a min-heap; after each pass, the sorted tail holds the
// smallest values, in order.
#include "heapsort/heap_sort.h"

#include <utility>

#include "console/console.h"
#include "console/invariant.h"
#include "heapsort/flow.h"
#include "heapsort/invariant.h"

namespace heapsort {

namespace {

// Sifts the value at parent s down into the heap below it within
// elements[1..last]: the hole moves down while the smaller child is smaller
// than the held value x. M counts one per place looked at and one for
// storing x; C one per sift.
void sift_down(ElementArray& elements, int s, int last, Counters& counters) {
  int i = s;
  const std::int16_t x = elements[i];
  int j = 2 * i;
  bool stop = false;
  while (j <= last && !stop) {
    counters.m += 1;
    // The smaller child; on equal children the left one stays.
    j += static_cast<int>(j < last && elements[j + 1] < elements[j]);
    if (x <= elements[j]) {
      stop = true;
    } else {
      elements[i] = elements[j];
      i = j;
      j = 2 * i;
    }
  }
  elements[i] = x;
  counters.m += 1;
  counters.c += 1;
  // Invariant: no element on the path from s down to i, where x now stands,
  // is greater than a child. The sift wrote only that path, and the heaps
  // below it were min-heaps before (each sifted already, or a single
  // element), so the heap below s within elements[1..last] is one now.
  INVARIANT(heap_order_on_path(elements, s, i, last), s, i, j, x, last);
}

// Makes elements[1..last] a min-heap from scratch: every parent, from last
// div 2 down to 1, is sifted down into the heap below it.
void rebuild_heap(ElementArray& elements, int last, Counters& counters) {
  int s = last / 2 + 1;
  while (s > 1) {
    --s;
    sift_down(elements, s, last, counters);
  }
  // Invariant: elements[1..last] is a min-heap, its smallest value at the root.
  INVARIANT(min_heap(elements, last), last);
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
    using std::swap;
    int k = n;
    // The test stands after the pass, so a count of 1 still makes its one pass.
    do {
      rebuild_heap(elements, k, counters);
      swap(elements[1], elements[k]);
      --k;
      counters.m += 1;
      counters.c += 1;
      // Invariant: elements[k+1..n] hold the smallest values in non-increasing
      // order, none of them greater than a value in elements[1..k].
      INVARIANT(sorted_tail(elements, k, n), k, n);
    } while (k >= 2);
  }
  write_counter_line(counters);
}

}  // namespace heapsort
