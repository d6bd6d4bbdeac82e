// The checks of the array programs' invariants, each on a table of arrays
// where it holds and where it does not: a check that passes whatever the
// elements hold would let a broken sort run on.
#include <gtest/gtest.h>

#include <vector>

#include "heapsort/invariant.h"
#include "quicksort/invariant.h"
#include "shellsort/invariant.h"

namespace {

template <class Array>
Array filled(const std::vector<int>& values) {
  Array elements{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    elements[static_cast<int>(i) + 1] = static_cast<std::int16_t>(values[i]);
  }
  return elements;
}

TEST(Invariants, ShellSortChainsOfStepH) {
  const struct {
    std::vector<int> values;
    int h;
    int last;
    bool holds;
  } cases[] = {
      {{}, 1, 0, true},
      {{5}, 1, 1, true},
      {{1, 2, 2, 3}, 1, 4, true},
      {{1, 3, 2}, 1, 3, false},
      {{1, 3, 2}, 1, 2, true},  // elements[3] not yet inserted
      {{1, 8, 2, 9, 3}, 2, 5, true},
      {{1, 8, 2, 9, 0}, 2, 5, false},  // 0 above 2 in the chain of 1, 3, 5
      {{1, 9, 2, 8, 3}, 2, 5, false},  // 8 above 9 in the chain of 2, 4
      {{9, 8, 7, 6, 5, 4, 3, 2, 1}, 8, 9, false},
      {{9, 8, 7, 6, 5, 4, 3, 2, 10}, 8, 9, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shellsort::chains_in_order(filled<shellsort::ElementArray>(c.values), c.h, c.last),
              c.holds)
        << "h = " << c.h << ", last = " << c.last << ", case " << &c - cases;
  }
}

TEST(Invariants, QuicksortPartitionAroundThePivot) {
  const struct {
    std::vector<int> values;
    int left, i, j, right, pivot;
    bool holds;
  } cases[] = {
      {{4, 1, 5}, 1, 1, 3, 3, 4, true},  // nothing scanned yet
      {{1, 4, 9, 5}, 1, 2, 3, 4, 4, true},  {{5, 4, 9, 5}, 1, 2, 3, 4, 4, false},  // 5 left of i
      {{1, 4, 9, 3}, 1, 2, 3, 4, 4, false},                                        // 3 right of j
      {{4, 4, 4}, 1, 3, 1, 3, 4, true},     // values equal to the pivot on both sides
      {{2, 1, 6, 7}, 1, 3, 2, 4, 5, true},  // the scans crossed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quicksort::partitioned(filled<quicksort::ElementArray>(c.values), c.left, c.i, c.j,
                                     c.right, c.pivot),
              c.holds)
        << "case " << &c - cases;
  }
}

TEST(Invariants, HeapsortTailAndHeap) {
  const struct {
    std::vector<int> values;
    int k, n;
    bool holds;
  } tails[] = {
      {{3, 5, 4, 2, 1}, 3, 5, true},
      {{3, 5, 4, 1, 2}, 3, 5, false},  // the tail out of order
      {{3, 1, 4, 2, 1}, 3, 5, false},  // 1 in front is smaller than the tail's 2
      {{3, 5, 2, 2, 1}, 3, 5, true},   // equal values either side
      {{7}, 0, 1, true},
      {{7}, 1, 1, true},
  };
  for (const auto& c : tails) {
    EXPECT_EQ(heapsort::sorted_tail(filled<heapsort::ElementArray>(c.values), c.k, c.n), c.holds)
        << "tail case " << &c - tails;
  }
  const struct {
    std::vector<int> values;
    int last;
    bool holds;
  } heaps[] = {
      {{1, 2, 3, 4, 5, 6, 7}, 7, true},
      {{1, 2, 3, 4, 5, 6, 0}, 7, false},  // 0 below 3
      {{1, 2, 3, 4, 5, 6, 0}, 6, true},   // past last
      {{9, 2, 3, 4, 5, 6, 7}, 7, false},
      {{5, 5, 5}, 3, true},
      {{7}, 1, true},
      {{}, 0, true},
  };
  for (const auto& c : heaps) {
    EXPECT_EQ(heapsort::min_heap(filled<heapsort::ElementArray>(c.values), c.last), c.holds)
        << "heap case " << &c - heaps;
  }
  const struct {
    std::vector<int> values;
    int s, i, last;
    bool holds;
  } paths[] = {
      {{1, 2, 3, 4, 5, 6, 7}, 1, 4, 7, true},
      {{1, 2, 3, 0, 5, 6, 7}, 1, 2, 7, false},  // 0 below 2, on the path's end
      {{1, 2, 3, 4, 5, 6, 0}, 1, 2, 7, true},   // 0 below 3, off the path
      {{9, 2, 3, 4, 5, 6, 7}, 2, 5, 7, true},   // 9 above s
      {{1, 3, 2, 3, 2}, 2, 2, 5, false},        // 2 at 5 below 3 at 2
      {{1, 2, 3, 4}, 2, 3, 4, false},           // 3 is not below 2
  };
  for (const auto& c : paths) {
    EXPECT_EQ(
        heapsort::heap_order_on_path(filled<heapsort::ElementArray>(c.values), c.s, c.i, c.last),
        c.holds)
        << "path case " << &c - paths;
  }
}

}  // namespace
