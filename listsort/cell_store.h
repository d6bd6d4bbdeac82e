// Where every NumberCell comes from: the cell storage of the run, one cell
// at a time, each when it is made.
//
// Cells are made one after the other in chunks of 64 KiB, each aligned to
// its size so that the chunk of a cell follows from the cell's address. A
// chunk counts its living cells and is made from again, from its start,
// once all of them are released. The chunks lie in one pool of 2 MiB, which
// is all the storage there is: it holds twice the cells of the longest list
// with room to spare, and a run that needs more stops with 203, as on a
// full heap.
//
// Why not a free list: a list built in one go then lies in memory in list
// order, so walking it walks memory forward and the processor can fetch
// ahead. The merge sort builds every working list in one go and releases
// the old ones as it reads them, so with a free list the cells of a list
// would end up anywhere and every step along it would wait on memory.
#pragma once

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else  // a compiler without the sanitizers: the marks do nothing
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "listsort/number_list.h"

namespace listsort {

// The cell storage of one run: while it exists, every cell is made from it,
// and at most `limit` cells may be made (the console's limit of the run,
// which tests lower to act out exhaustion anywhere). Its memory goes when it
// does, so a list that is never released (the program keeps its result list
// to the end) leaks nothing. Outside any run, cells come from a storage of
// the process with no limit.
class CellStore {
 public:
  explicit CellStore(std::size_t limit);
  ~CellStore();
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  // A new cell holding `value`, with a null `next`; run-time error 203 when
  // no room or no cell of the limit is left for it.
  static NumberCell* make(std::int16_t value) {
    CellStore& cells = *in_use;
    if (cells.next_place_ == cells.places_end_) cells.take_chunk();
    NumberCell* const place = &cells.current_->cells[cells.next_place_++];
    ASAN_UNPOISON_MEMORY_REGION(place, sizeof(NumberCell));
    NumberCell* const cell = ::new (place) NumberCell{};  // every field 0, `next` null
    cell->value = value;
    return cell;
  }

  // Under AddressSanitizer a released cell is poisoned, so a use after
  // release is caught as it would be with the heap's own cells.
  static void release(NumberCell* cell) {
    CellStore& cells = *in_use;
    ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(cell) & (chunk_bytes - 1);
    auto* const chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::byte*>(cell) - offset);
    if (--chunk->living == 0 && chunk != cells.current_) {
      chunk->next_empty = cells.empty_chunks_;
      cells.empty_chunks_ = chunk;
    }
  }

  // Cells made and not yet released.
  static std::size_t alive();

  static constexpr std::size_t chunk_bytes = std::size_t{64} * 1024;
  static constexpr std::size_t cells_per_chunk =
      (chunk_bytes - 2 * sizeof(void*)) / sizeof(NumberCell);
  static constexpr std::size_t pool_bytes = std::size_t{2} << 20;
  static constexpr std::size_t pool_chunks = pool_bytes / chunk_bytes;
  // The most cells alive at once.
  static constexpr std::size_t capacity = pool_chunks * cells_per_chunk;
  static_assert(capacity >= std::size_t{2} * 32767, "the longest list and the one merged from it");

 private:
  struct alignas(chunk_bytes) Chunk {
    std::size_t living = 0;       // places handed out here and not yet released
    Chunk* next_empty = nullptr;  // in the list of empty chunks
    NumberCell cells[cells_per_chunk];
  };
  static_assert(sizeof(Chunk) == chunk_bytes);

  // Moves on to a chunk with room: the current one once it is empty, an
  // emptied one, or one of the pool not yet used. Its places are taken from
  // the limit and counted as living at once, so that making a cell keeps no
  // books. Stops with 203 when no cell of the limit or no chunk is left.
  [[gnu::noinline]] void take_chunk();
  // A chunk of the pool not yet used, not value-initialised (a cell is
  // written when it is made); null when the pool is used up or there is no
  // memory for it.
  Chunk* new_chunk();

  static inline CellStore* in_use = nullptr;

  // The chunks of the run, one after the other in one stretch of memory,
  // made when the first cell is.
  struct PoolDeleter {
    void operator()(Chunk* pool) const;
  };
  std::unique_ptr<Chunk, PoolDeleter> pool_;
  std::size_t pool_used_ = 0;
  Chunk* current_ = nullptr;       // where cells are made
  std::size_t next_place_ = 0;     // of the next cell in `current_`
  std::size_t places_end_ = 0;     // of the places taken in `current_`
  Chunk* empty_chunks_ = nullptr;  // emptied chunks, to be made from again
  std::size_t cells_left_;         // of the limit
  CellStore* outer_;               // the storage in use before this one
};

inline NumberCell* make_cell(std::int16_t value) {
  return CellStore::make(value);
}
inline void release_cell(NumberCell* cell) {
  CellStore::release(cell);
}
std::size_t cells_alive();

}  // namespace listsort
