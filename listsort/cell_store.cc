#include "listsort/cell_store.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <new>

#include "console/console.h"

namespace listsort {

namespace {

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
constexpr std::size_t chunk_bytes = std::size_t{64} * 1024;
constexpr std::size_t cells_per_chunk = (chunk_bytes - 3 * sizeof(void*)) / sizeof(NumberCell);

struct alignas(chunk_bytes) Chunk {
  std::uint32_t living = 0;     // cells made here and not yet released
  Chunk* next = nullptr;        // the chunk taken from storage before this one
  Chunk* next_empty = nullptr;  // in the list of empty chunks
  NumberCell cells[cells_per_chunk];
};
static_assert(sizeof(Chunk) == chunk_bytes);

Chunk* chunk_of(NumberCell* cell) {
  const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(cell) & (chunk_bytes - 1);
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::byte*>(cell) - offset);
}

// Owns every chunk until the process ends, so a list that is never released
// (the program keeps its result list to the end) leaks nothing.
std::pmr::monotonic_buffer_resource& storage() {
  static std::pmr::monotonic_buffer_resource chunks;
  return chunks;
}

Chunk* newest = nullptr;                   // every chunk, from the newest along `next`
Chunk* current = nullptr;                  // where cells are made
std::size_t next_place = cells_per_chunk;  // of the next cell in `current`
Chunk* empty_chunks = nullptr;             // emptied chunks, to be made from again
std::size_t cells_left = unlimited_cells;

// Moves on to a chunk with room; false when no storage is left.
[[gnu::noinline]] bool take_chunk() {
  if (current != nullptr && current->living == 0) {
    next_place = 0;  // every cell made here is gone again
    return true;
  }
  if (empty_chunks != nullptr) {
    current = empty_chunks;
    empty_chunks = current->next_empty;
  } else {
    try {
      current = ::new (storage().allocate(sizeof(Chunk), alignof(Chunk))) Chunk;
      current->next = newest;
      newest = current;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  next_place = 0;
  return true;
}

}  // namespace

NumberCell* make_cell(std::int16_t value) {
  if (cells_left == 0 || (next_place == cells_per_chunk && !take_chunk())) {
    console::run_time_error(203);
  }
  --cells_left;
  ++current->living;
  NumberCell* const place = &current->cells[next_place++];
  ASAN_UNPOISON_MEMORY_REGION(place, sizeof(NumberCell));
  return ::new (place) NumberCell{value, nullptr};
}

// Under AddressSanitizer a released cell is poisoned, so a use after release
// is caught as it would be with the heap's own cells.
void release_cell(NumberCell* cell) {
  ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
  Chunk* const chunk = chunk_of(cell);
  if (--chunk->living == 0 && chunk != current) {
    chunk->next_empty = empty_chunks;
    empty_chunks = chunk;
  }
}

std::size_t cells_alive() {
  std::size_t alive = 0;
  for (const Chunk* chunk = newest; chunk != nullptr; chunk = chunk->next) alive += chunk->living;
  return alive;
}

void set_cells_left(std::size_t cells) {
  cells_left = cells;
}

}  // namespace listsort
