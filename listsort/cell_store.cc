// The cell store's chunks: the pool of a run, and the cells alive.
#include "listsort/cell_store.h"

#if defined(SORTDEMO_LINUX_EXTRAS) && defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <new>
#include <utility>

#include "console/console.h"

namespace listsort {
namespace {
// In use outside any run.
CellStore process_cells(SIZE_MAX);
}  // namespace

CellStore::CellStore(std::size_t limit) : cells_left_(limit), outer_(in_use) {
  in_use = this;
}

CellStore::~CellStore() {
  // The cells' shadow is cleared, or memory given out there later would
  // look poisoned.
  if (pool_) ASAN_UNPOISON_MEMORY_REGION(pool_.get(), pool_bytes);
  in_use = outer_;
}

void CellStore::PoolDeleter::operator()(Chunk* pool) const {
  ::operator delete(pool, std::align_val_t{pool_bytes});
}

// The pool is 2 MiB aligned to its size, so that the system can put it in
// place as one huge page, in a single fault: a fresh page costs far more
// than the cells made in it.
CellStore::Chunk* CellStore::new_chunk() {
  if (!pool_) {
    void* const memory = ::operator new(pool_bytes, std::align_val_t{pool_bytes}, std::nothrow);
    if (memory == nullptr) return nullptr;
#if defined(SORTDEMO_LINUX_EXTRAS) && defined(MADV_HUGEPAGE)
    madvise(memory, pool_bytes, MADV_HUGEPAGE);
#endif
    pool_.reset(static_cast<Chunk*>(memory));
  }
  if (pool_used_ == pool_chunks) return nullptr;
  return ::new (pool_.get() + pool_used_++) Chunk;
}

void CellStore::take_chunk() {
  if (cells_left_ == 0) console::run_time_error(203);
  if (current_ == nullptr || current_->living > 0) {
    if (empty_chunks_ != nullptr) {
      current_ = std::exchange(empty_chunks_, empty_chunks_->next_empty);
    } else {
      current_ = new_chunk();
      if (current_ == nullptr) console::run_time_error(203);
    }
  }
  next_place_ = 0;
  places_end_ = std::min(cells_per_chunk, cells_left_);
  cells_left_ -= places_end_;
  current_->living = places_end_;
}

std::size_t CellStore::alive() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < in_use->pool_used_; ++i) count += in_use->pool_.get()[i].living;
  return count - (in_use->places_end_ - in_use->next_place_);  // counted, not yet made
}

std::size_t cells_alive() {
  return CellStore::alive();
}

}  // namespace listsort
