#include "listsort/cell_store.h"

#include <algorithm>
#include <utility>

#include "console/console.h"

namespace listsort {

namespace {
// In use outside any run.
CellStorage process_cells(SIZE_MAX);
}  // namespace

CellStorage::CellStorage(std::size_t limit) : cells_left_(limit), outer_(in_use) {
  in_use = this;
}

CellStorage::~CellStorage() {
  // The cells' shadow is cleared, or memory given out there later would
  // look poisoned.
  for (const auto& chunk : chunks_) ASAN_UNPOISON_MEMORY_REGION(chunk.get(), chunk_bytes);
  in_use = outer_;
}

void CellStorage::take_chunk() {
  if (cells_left_ == 0) console::run_time_error(203);
  if (current_ == nullptr || current_->living > 0) {
    if (empty_chunks_ != nullptr) {
      current_ = std::exchange(empty_chunks_, empty_chunks_->next_empty);
    } else {
      // Not value-initialised: a cell is written when it is made.
      current_ = new (std::nothrow) Chunk;
      if (current_ == nullptr) console::run_time_error(203);
      chunks_.emplace_back(current_);
    }
  }
  next_place_ = 0;
  places_end_ = std::min(cells_per_chunk, cells_left_);
  cells_left_ -= places_end_;
  current_->living = places_end_;
}

std::size_t CellStorage::alive() {
  std::size_t count = 0;
  for (const auto& chunk : in_use->chunks_) count += chunk->living;
  return count - (in_use->places_end_ - in_use->next_place_);  // counted, not yet made
}

std::size_t cells_alive() {
  return CellStorage::alive();
}

}  // namespace listsort
