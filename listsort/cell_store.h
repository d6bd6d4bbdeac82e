// Where every NumberCell comes from: one cell at a time, each when it is
// made, from the cell storage of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>

#include "listsort/number_list.h"

namespace listsort {

// The cell storage of one run: while it exists, every cell is made from it,
// and at most `limit` cells may be made (the console's limit of the run
// unless a test gives another). Its storage stays until it is destroyed, so
// a list that is never released (the program keeps its result list to the
// end) leaks nothing. Outside any run, cells come from a storage of the
// process with no limit.
class CellStorage {
 public:
  explicit CellStorage(std::size_t limit);
  ~CellStorage();
  CellStorage(const CellStorage&) = delete;
  CellStorage& operator=(const CellStorage&) = delete;

  struct Chunk;
  struct State {
    std::pmr::monotonic_buffer_resource* chunks = nullptr;  // where chunks come from
    Chunk* newest = nullptr;        // every chunk, from the newest along `next`
    Chunk* current = nullptr;       // where cells are made
    std::size_t next_place = 0;     // of the next cell in `current`
    std::size_t claimed_end = 0;    // places of `current` that may be made up to here
    Chunk* empty_chunks = nullptr;  // emptied chunks, to be made from again
    std::size_t cells_left = 0;     // of the limit, not yet claimed for `current`
  };

 private:
  std::pmr::monotonic_buffer_resource chunks_;
  State outer_;  // the storage that was in use before this one
};

// A new cell holding `value`, with a null `next`. When no storage is left
// for it, the program ends with run-time error 203.
NumberCell* make_cell(std::int16_t value);
void release_cell(NumberCell* cell);

// Cells made and not yet released, in the storage in use.
std::size_t cells_alive();

}  // namespace listsort
