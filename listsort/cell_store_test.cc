// The cell store on its own: chunks filled, emptied and made from again,
// never two lists in one place, the limit of a run and the end of the pool.
#include "listsort/cell_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "console/testing/virtual_terminal.h"
#include "listsort/testing.h"

namespace listsort {
namespace {

constexpr std::size_t per_chunk = CellStore::cells_per_chunk;

// The chunk that a cell lies in, by the alignment of chunks.
std::uintptr_t chunk_of(const NumberCell* cell) {
  return reinterpret_cast<std::uintptr_t>(cell) & ~(CellStore::chunk_bytes - 1);
}

// The value of the cell made `i`-th in a list whose first value is `first`.
std::int16_t value_at(int first, std::size_t i) {
  return static_cast<std::int16_t>(first + static_cast<int>(i % 1000));
}

std::vector<NumberCell*> make_cells(std::size_t count, std::int16_t first_value) {
  std::vector<NumberCell*> cells;
  cells.reserve(count);
  for (std::size_t i = 0; i < count; ++i) cells.push_back(make_cell(value_at(first_value, i)));
  return cells;
}

void release_all(const std::vector<NumberCell*>& cells) {
  for (NumberCell* cell : cells) release_cell(cell);
}

// Every cell in its own place, each still holding the value it was made with.
void expect_distinct_and_intact(const std::vector<std::vector<NumberCell*>>& lists,
                                const std::vector<std::int16_t>& first_values) {
  std::set<const NumberCell*> places;
  for (std::size_t l = 0; l < lists.size(); ++l) {
    for (std::size_t i = 0; i < lists[l].size(); ++i) {
      EXPECT_TRUE(places.insert(lists[l][i]).second) << "list " << l << ", cell " << i;
      EXPECT_EQ(lists[l][i]->value, value_at(first_values[l], i)) << "list " << l << ", cell " << i;
    }
  }
}

TEST(CellStore, AFullChunkReleasedIsMadeFromAgainFromItsStart) {
  const CellStore store(SIZE_MAX);
  const std::vector<NumberCell*> first = make_cells(per_chunk, 0);
  for (NumberCell* cell : first) EXPECT_EQ(chunk_of(cell), chunk_of(first[0]));
  EXPECT_EQ(CellStore::alive(), per_chunk);
  release_all(first);
  EXPECT_EQ(CellStore::alive(), 0u);
  const std::vector<NumberCell*> again = make_cells(per_chunk, 7);
  EXPECT_EQ(again, first);  // the same places, in the same order
  expect_distinct_and_intact({again}, {7});
  release_all(again);
}

TEST(CellStore, AChunkEmptiedBehindTheCurrentOneIsTakenNext) {
  const CellStore store(SIZE_MAX);
  const std::vector<NumberCell*> a = make_cells(per_chunk, 0);
  const std::vector<NumberCell*> b = make_cells(per_chunk, 100);  // fills a second chunk
  EXPECT_NE(chunk_of(a[0]), chunk_of(b[0]));
  release_all(a);
  const std::vector<NumberCell*> c = make_cells(per_chunk, 200);
  EXPECT_EQ(chunk_of(c[0]), chunk_of(a[0]));
  expect_distinct_and_intact({b, c}, {100, 200});
  release_all(b);
  release_all(c);
}

// The chunk in use, emptied while it is still the one cells are made in, is
// made from again in place; it must not also wait among the empty chunks,
// or it would be handed out a second time over the cells made in it since.
TEST(CellStore, NoChunkIsHandedOutTwice) {
  const CellStore store(SIZE_MAX);
  release_all(make_cells(per_chunk, 0));
  const std::vector<NumberCell*> refill = make_cells(per_chunk, 300);
  const std::vector<NumberCell*> beyond = make_cells(per_chunk / 2, 400);  // a chunk further on
  EXPECT_NE(chunk_of(beyond[0]), chunk_of(refill[0]));
  expect_distinct_and_intact({refill, beyond}, {300, 400});
  release_all(refill);
  release_all(beyond);
}

// The limit counts cells made, released or not; one more stops with 203.
TEST(CellStore, TheLimitCountsEveryCellMade) {
  for (const std::size_t limit : {std::size_t{1}, std::size_t{5}, per_chunk, per_chunk + 3}) {
    std::size_t made = 0;
    const auto result = testing::run_on_console([&] {
      const CellStore store(limit);
      const std::vector<NumberCell*> half = make_cells(limit / 2, 0);
      made += half.size();
      release_all(half);
      for (;;) {
        make_cell(1);
        ++made;
      }
    });
    EXPECT_EQ(result.status, 203) << limit;
    EXPECT_EQ(made, limit);
    EXPECT_EQ(console::testing::without_location(result.output),
              "Runtime error 203 at ####:####.\n");
  }
}

// The pool is all the room there is: with no limit, the cell after a full
// pool stops the run with 203.
TEST(CellStore, AFullPoolStopsWithError203) {
  std::vector<NumberCell*> cells;
  const auto result = testing::run_on_console([&] {
    const CellStore store(SIZE_MAX);
    cells.reserve(CellStore::capacity);
    for (;;) cells.push_back(make_cell(value_at(0, cells.size())));
  });
  EXPECT_EQ(result.status, 203);
  ASSERT_EQ(cells.size(), CellStore::capacity);
  EXPECT_EQ(console::testing::without_location(result.output), "Runtime error 203 at ####:####.\n");
}

}  // namespace
}  // namespace listsort
