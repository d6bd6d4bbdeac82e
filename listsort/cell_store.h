// Where every NumberCell comes from: the cell storage of the run, one cell
// at a time (make_cell) or, for an operation that knows how many cells it
// makes, a block of them at once (CellBlock).
#pragma once

#include <sanitizer/asan_interface.h>

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "listsort/number_list.h"

namespace listsort {

// Room for cells, one after the other.
struct CellRoom {
  NumberCell* begin = nullptr;
  std::size_t size = 0;
};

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

  // Its books: they count rooms, and released cells, but nothing per cell
  // made, so a block's cells are made without them.
  struct State {
    static constexpr std::size_t max_arenas = 16;
    static constexpr std::size_t max_free_rooms = 32;
    CellRoom arenas[max_arenas] = {};  // mapped, each once, as they were needed
    std::size_t arena_count = 0;
    NumberCell* unused = nullptr;       // never handed out in the newest arena, from here
    NumberCell* arena_end = nullptr;    // to here
    NumberCell* touched_end = nullptr;  // of the places of the newest arena ever handed out
    std::size_t handed_out = 0;         // places handed out, released ones too
    CellRoom releasing;                 // released one by one, one after the other, the latest last
    NumberCell* released = nullptr;     // other released cells, linked by `next`, the last first
    std::size_t released_count = 0;     // of them
    CellRoom free_rooms[max_free_rooms] = {};  // rooms of blocks given back whole
    std::size_t free_room_count = 0;
    std::size_t cells_left = SIZE_MAX;  // of the limit
  };

 private:
  State state_;
  State* outer_;  // the storage that was in use before this one
};

// A new cell holding `value`, with a null `next`. When no storage or no cell
// of the limit is left for it, the program ends with run-time error 203.
NumberCell* make_cell(std::int16_t value);
// Gives a cell made by make_cell or a CellBlock back to the storage. Under
// AddressSanitizer a released cell is poisoned, so a use after release is
// caught as it would be with the heap's own cells.
void release_cell(NumberCell* cell);

// Cells made and not yet released, in the storage in use.
std::size_t cells_alive();

// Room for exactly `size` new cells, taken from the storage and from the
// limit at once when the block is made (run-time error 203 when either has
// too little), so that making one keeps no books: for an operation that
// knows how many cells it makes. Its cells are released like any other,
// one by one; or, when every cell made in it has been read for the last
// time, the one who made them gives the whole room back at once.
class CellBlock {
 public:
  explicit CellBlock(std::size_t size);
  CellBlock(CellBlock&& other) noexcept { *this = std::move(other); }
  CellBlock& operator=(CellBlock&& other) noexcept {
    storage_ = other.storage_;
    room_ = std::exchange(other.room_, {});
    next_ = std::exchange(other.next_, nullptr);
    return *this;
  }
  CellBlock(const CellBlock&) = delete;
  CellBlock& operator=(const CellBlock&) = delete;
  ~CellBlock() = default;

  // The places of the next `count` cells of the block, to be made one after
  // the other with make_at (a loop keeps them in a register).
  NumberCell* take(std::size_t count) {
    assert(count <= room_left());
    NumberCell* const places = next_;
    next_ += count;
    ASAN_UNPOISON_MEMORY_REGION(places, count * sizeof(NumberCell));
    return places;
  }
  std::size_t room_left() const {
    return static_cast<std::size_t>(room_.begin + room_.size - next_);
  }
  static NumberCell* make_at(NumberCell* place, std::int16_t value) {
    return ::new (place) NumberCell{value, nullptr};
  }
  // The next cell of the block, holding `value`, with a null `next`.
  NumberCell* make(std::int16_t value) { return make_at(take(1), value); }

  // A cell of a block read for the last time, whose room goes back with the
  // block's (give_back_room): under AddressSanitizer it is poisoned, as a
  // released cell is; otherwise nothing is done.
  static void leave([[maybe_unused]] NumberCell* cell) {
    ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
  }

  // Every cell of the block has been made and left: the whole room goes
  // back to the storage, for the cells and blocks made after it.
  void give_back_room();

 private:
  CellStorage::State* storage_ = nullptr;  // where the room came from
  CellRoom room_;
  NumberCell* next_ = nullptr;  // the place of the next cell made
};

}  // namespace listsort
