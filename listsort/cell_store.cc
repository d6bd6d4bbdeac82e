#include "listsort/cell_store.h"

#include <sanitizer/asan_interface.h>

#include <memory_resource>
#include <new>

#include "console/console.h"

namespace listsort {

namespace {

std::size_t alive = 0;
std::size_t cells_left = unlimited_cells;

// Owns the storage of every cell ever made, until the process ends.
std::pmr::monotonic_buffer_resource& storage() {
  static std::pmr::monotonic_buffer_resource cells;
  return cells;
}

// Released cells, linked through their `next`, each made again before new
// storage is taken. Under AddressSanitizer a cell here is poisoned, so a use
// after release is caught as it would be with the heap's own cells.
NumberCell* released = nullptr;

// New storage for one cell, or null when none is left. Kept out of line:
// released cells are made again first, so this is the rare way.
[[gnu::noinline]] void* take_new_storage() {
  try {
    return storage().allocate(sizeof(NumberCell), alignof(NumberCell));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

NumberCell* make_cell(std::int16_t value) {
  void* place = nullptr;
  if (cells_left > 0) {
    --cells_left;
    if (released != nullptr) {
      NumberCell* const cell = released;
      ASAN_UNPOISON_MEMORY_REGION(cell, sizeof(NumberCell));
      released = cell->next;
      place = cell;
    } else {
      place = take_new_storage();
    }
  }
  if (place == nullptr) console::run_time_error(203);
  ++alive;
  return ::new (place) NumberCell{value, nullptr};
}

void release_cell(NumberCell* cell) {
  --alive;
  cell->next = released;
  released = cell;
  ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
}

std::size_t cells_alive() {
  return alive;
}

void set_cells_left(std::size_t cells) {
  cells_left = cells;
}

}  // namespace listsort
