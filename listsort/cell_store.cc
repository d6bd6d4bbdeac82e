#include "listsort/cell_store.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/console.h"

namespace listsort {

// Cells lie in arenas, each mapped once, as a whole, when it is first
// needed; one holds what a run of listsort needs. A block takes its room in
// one go, from a room given back before or from the arena's unused end, and
// its cells are made one after the other. Cells released one after the
// other, as a list made in one go is, become a room again. A single cell
// comes from the other released ones first.
//
// Why blocks: a list built in one go then lies in memory in list order, so
// walking it walks memory forward and the processor can fetch ahead. The
// merge sort builds every working list in one go, in a block, and reads the
// lists of the pass before from another; that one's room is given back
// whole after the pass, so two rooms take turns. Cells taken from the
// released ones would lie anywhere, and every step along a list made of
// them would wait on memory.
namespace {

using State = CellStorage::State;

// An arena is as large as a huge page of x86-64 and aligned to one, so that
// the system can put it in place with a single fault. listsort needs two
// rooms of up to 32,767 cells: the split releases its list's room in one
// go, and the first pass makes its lists there.
constexpr std::size_t arena_bytes = std::size_t{2} << 20;
constexpr std::size_t arena_cells = arena_bytes / sizeof(NumberCell);

// Fewer cells than this, released one after the other, make no room.
constexpr std::size_t min_room = 64;

// Fresh pages of a room taken, from this many bytes of them on, are put in
// place in one call, not one fault at a time as its cells are made; from
// this many on, in a huge page if the system has one to give.
constexpr std::size_t prefault_bytes = std::size_t{64} * 1024;
constexpr std::size_t huge_page_bytes = std::size_t{256} * 1024;

State process_state;
State* in_use = &process_state;

void* map(std::size_t bytes) {
  void* const mapping =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return mapping == MAP_FAILED ? nullptr : mapping;
}

// `arena_bytes` aligned to their size: twice as many are mapped and all but
// the aligned part are given back at once.
void* map_aligned() {
  auto* const raw = static_cast<std::byte*>(map(2 * arena_bytes));
  if (raw == nullptr) return map(arena_bytes);
  const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(raw) % arena_bytes;
  const std::size_t before = misalignment == 0 ? 0 : arena_bytes - misalignment;
  if (before > 0) munmap(raw, before);
  if (before < arena_bytes) munmap(raw + before + arena_bytes, arena_bytes - before);
  return raw + before;
}

// Maps a new arena for at least `size` cells; false when the platform has
// no room for it. What was left of the arena before is not used any more.
bool add_arena(State& storage, std::size_t size) {
  if (storage.arena_count == State::max_arenas) return false;
  const std::size_t cells = std::max(size, arena_cells);
  void* const mapping = cells == arena_cells ? map_aligned() : map(cells * sizeof(NumberCell));
  if (mapping == nullptr) return false;
  auto* const begin = static_cast<NumberCell*>(mapping);
  ASAN_POISON_MEMORY_REGION(begin, cells * sizeof(NumberCell));
  storage.arenas[storage.arena_count++] = {begin, cells};
  storage.unused = begin;
  storage.arena_end = begin + cells;
  storage.touched_end = begin;
  return true;
}

// No storage or no cell of the limit left.
[[noreturn]] void out_of_cells() {
  console::run_time_error(203);
}

// Asks for the pages of the newest arena up to `end` to be put in place
// now. A system that cannot do it leaves them to be faulted in as they are
// touched.
void prefault(State& storage, NumberCell* end) {
  if (end <= storage.touched_end) return;
  const std::size_t bytes =
      static_cast<std::size_t>(end - storage.touched_end) * sizeof(NumberCell);
  if (bytes < prefault_bytes) return;  // the faults cost less than the call
  const CellRoom arena = storage.arenas[storage.arena_count - 1];
  if (bytes >= huge_page_bytes && arena.size == arena_cells && storage.touched_end == arena.begin) {
    madvise(arena.begin, arena_bytes, MADV_HUGEPAGE);
  }
#ifdef MADV_POPULATE_WRITE
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  auto* const from = reinterpret_cast<std::byte*>(storage.touched_end);
  auto* const begin = from - reinterpret_cast<std::uintptr_t>(from) % page;
  madvise(begin, static_cast<std::size_t>(reinterpret_cast<std::byte*>(end) - begin),
          MADV_POPULATE_WRITE);
#endif
  storage.touched_end = end;
}

// Places handed out that are neither released nor part of a room given back.
std::size_t living(const State& storage) {
  std::size_t free = storage.releasing.size + storage.released_count;
  for (std::size_t i = 0; i < storage.free_room_count; ++i) free += storage.free_rooms[i].size;
  return storage.handed_out - free;
}

void give_back(State& storage, CellRoom room);

// Every cell of `room` joins the released ones, from which single cells
// are made.
void join_released(State& storage, CellRoom room) {
  for (NumberCell* cell = room.begin; cell != room.begin + room.size; ++cell) {
    ASAN_UNPOISON_MEMORY_REGION(cell, sizeof(NumberCell));
    cell->next = storage.released;
    storage.released = cell;
    ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
  }
  storage.released_count += room.size;
}

// The cells released one after the other so far become a room again, or,
// too few for a block, join the other released ones.
void retire_releasing(State& storage) {
  const CellRoom run = std::exchange(storage.releasing, {});
  if (run.size >= min_room) {
    give_back(storage, run);
    return;
  }
  join_released(storage, run);
}

// Room for `size` cells: the first room given back that is large enough,
// else the unused end of the newest arena, else a new arena. Run-time error
// 203 when there is none. Once no cell is alive, the newest arena is taken
// from its start again, released cells and rooms given back with it.
NumberCell* take_room(State& storage, std::size_t size) {
  if (size == 0) return nullptr;
  if (storage.arena_count > 0 && living(storage) == 0) {
    storage.unused = storage.arenas[storage.arena_count - 1].begin;
    storage.handed_out = 0;
    storage.releasing = {};
    storage.released = nullptr;
    storage.released_count = 0;
    storage.free_room_count = 0;
  }
  retire_releasing(storage);
  for (std::size_t i = 0; i < storage.free_room_count; ++i) {
    CellRoom& room = storage.free_rooms[i];
    if (room.size < size) continue;
    NumberCell* const begin = room.begin;
    room.begin += size;
    room.size -= size;
    if (room.size == 0) room = storage.free_rooms[--storage.free_room_count];
    return begin;
  }
  if (static_cast<std::size_t>(storage.arena_end - storage.unused) < size &&
      !add_arena(storage, size)) {
    out_of_cells();
  }
  NumberCell* const begin = storage.unused;
  storage.unused += size;
  storage.handed_out += size;
  prefault(storage, storage.unused);
  return begin;
}

// Takes back the room of cells that are all released.
void give_back(State& storage, CellRoom room) {
  if (room.size == 0) return;
  const NumberCell* const newest_arena = storage.arenas[storage.arena_count - 1].begin;
  if (room.begin + room.size == storage.unused && room.begin >= newest_arena) {
    storage.unused = room.begin;  // the arena's unused end grows back
    storage.handed_out -= room.size;
    return;
  }
  for (std::size_t i = 0; i < storage.free_room_count; ++i) {
    CellRoom& free = storage.free_rooms[i];
    if (free.begin + free.size == room.begin) {
      free.size += room.size;
      return;
    }
    if (room.begin + room.size == free.begin) {
      free = {room.begin, free.size + room.size};
      return;
    }
  }
  if (storage.free_room_count < State::max_free_rooms) {
    storage.free_rooms[storage.free_room_count++] = room;
    return;
  }
  join_released(storage, room);  // no record left for the room
}

}  // namespace

CellStorage::CellStorage(std::size_t limit) : outer_(in_use) {
  state_.cells_left = limit;
  in_use = &state_;
}

CellStorage::~CellStorage() {
  for (std::size_t i = 0; i < state_.arena_count; ++i) {
    const CellRoom arena = state_.arenas[i];
    // The shadow of the mapping is cleared, or memory mapped there later
    // would look poisoned.
    ASAN_UNPOISON_MEMORY_REGION(arena.begin, arena.size * sizeof(NumberCell));
    munmap(arena.begin, arena.size * sizeof(NumberCell));
  }
  in_use = outer_;
}

NumberCell* make_cell(std::int16_t value) {
  State& storage = *in_use;
  if (storage.cells_left == 0) out_of_cells();
  NumberCell* place = storage.released;
  if (place != nullptr) {
    ASAN_UNPOISON_MEMORY_REGION(place, sizeof(NumberCell));
    storage.released = place->next;
    --storage.released_count;
  } else {
    place = take_room(storage, 1);
    ASAN_UNPOISON_MEMORY_REGION(place, sizeof(NumberCell));
  }
  --storage.cells_left;
  return ::new (place) NumberCell{value, nullptr};
}

void release_cell(NumberCell* cell) {
  State& storage = *in_use;
  ASAN_POISON_MEMORY_REGION(cell, sizeof(NumberCell));
  CellRoom& run = storage.releasing;
  if (cell == run.begin + run.size && run.begin != nullptr) {
    ++run.size;
    return;
  }
  retire_releasing(storage);
  run = {cell, 1};
}

std::size_t cells_alive() {
  return living(*in_use);
}

CellBlock::CellBlock(std::size_t size) : storage_(in_use) {
  if (storage_->cells_left < size) out_of_cells();
  room_ = {take_room(*storage_, size), size};
  storage_->cells_left -= size;
  next_ = room_.begin;
}

void CellBlock::give_back_room() {
  assert(next_ == room_.begin + room_.size);
  give_back(*storage_, std::exchange(room_, {}));
  next_ = nullptr;
}

}  // namespace listsort
