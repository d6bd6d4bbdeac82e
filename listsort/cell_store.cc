#include "listsort/cell_store.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

#include "console/console.h"

namespace listsort {

// Cells are made one after the other in chunks of 64 KiB, each aligned to its
// size so that the chunk of a cell follows from the cell's address. A chunk
// counts its living cells and is made from again, from its start, once all
// of them are released.
//
// Why not a free list: a list built in one go then lies in memory in list
// order, so walking it walks memory forward and the processor can fetch
// ahead. The merge sort builds every working list in one go and releases the
// old ones as it reads them, so with a free list the cells of a list would
// end up anywhere and every step along it would wait on memory.
namespace {
constexpr std::size_t chunk_bytes = std::size_t{64} * 1024;
constexpr std::size_t cells_per_chunk = (chunk_bytes - 3 * sizeof(void*)) / sizeof(NumberCell);
}  // namespace

struct alignas(chunk_bytes) CellStorage::Chunk {
  std::uint32_t living = 0;     // cells made here and not yet released
  Chunk* next = nullptr;        // the chunk taken from storage before this one
  Chunk* next_empty = nullptr;  // in the list of empty chunks
  NumberCell cells[cells_per_chunk];
};
static_assert(sizeof(CellStorage::Chunk) == chunk_bytes);

namespace {

using Chunk = CellStorage::Chunk;

std::pmr::monotonic_buffer_resource process_chunks;
// The storage in use. The limit is claimed a chunk at a time, so making a
// cell checks one bound only.
CellStorage::State in_use{&process_chunks, nullptr, nullptr, 0, 0, nullptr, SIZE_MAX};

Chunk* chunk_of(NumberCell* cell) {
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(cell) & (chunk_bytes - 1);
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::byte*>(cell) - offset);
}

// Moves on to a chunk with room and claims its places from the limit; false
// when no storage or no cell of the limit is left.
[[gnu::noinline]] bool take_chunk() {
  if (in_use.cells_left == 0) return false;
  if (in_use.current != nullptr && in_use.current->living == 0) {
    in_use.next_place = 0;  // every cell made here is gone again
  } else if (in_use.empty_chunks != nullptr) {
    in_use.current = in_use.empty_chunks;
    in_use.empty_chunks = in_use.current->next_empty;
    in_use.next_place = 0;
  } else {
    try {
      in_use.current = ::new (in_use.chunks->allocate(sizeof(Chunk), alignof(Chunk))) Chunk;
    } catch (const std::bad_alloc&) {
      return false;
    }
    in_use.current->next = in_use.newest;
    in_use.newest = in_use.current;
    in_use.next_place = 0;
  }
  const std::size_t claim = std::min(cells_per_chunk - in_use.next_place, in_use.cells_left);
  in_use.cells_left -= claim;
  in_use.claimed_end = in_use.next_place + claim;
  return true;
}

}  // namespace

CellStorage::CellStorage(std::size_t limit) : outer_(in_use) {
  in_use = State{&chunks_, nullptr, nullptr, 0, 0, nullptr, limit};
}

CellStorage::~CellStorage() {
  in_use = outer_;
}

NumberCell* make_cell(std::int16_t value) {
  if (in_use.next_place == in_use.claimed_end && !take_chunk()) console::run_time_error(203);
  ++in_use.current->living;
  NumberCell* const place = &in_use.current->cells[in_use.next_place++];
  ASAN_UNPOISON_MEMORY_REGION(place, sizeof(NumberCell));
  return ::new (place) NumberCell{value, nullptr};
}

// Under AddressSanitizer a released cell is poisoned, so a use after release
// is caught as it would be with the heap's own cells.
void release_cell(NumberCell* cell) {
  ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
  Chunk* const chunk = chunk_of(cell);
  if (--chunk->living == 0 && chunk != in_use.current) {
    chunk->next_empty = in_use.empty_chunks;
    in_use.empty_chunks = chunk;
  }
}

std::size_t cells_alive() {
  std::size_t alive = 0;
  for (const Chunk* chunk = in_use.newest; chunk != nullptr; chunk = chunk->next) {
    alive += chunk->living;
  }
  return alive;
}

}  // namespace listsort
