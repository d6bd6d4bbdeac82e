// Where every NumberCell comes from: one cell at a time, each when it is
// made. The storage of all cells stays with this store until the process
// ends, so a list that is never released (the program keeps its result list
// to the end) leaks nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "listsort/number_list.h"

namespace listsort {

// A new cell holding `value`, with a null `next`. When no storage is left
// for it, the program ends with run-time error 203.
NumberCell* make_cell(std::int16_t value);
void release_cell(NumberCell* cell);

// Cells made and not yet released.
std::size_t cells_alive();

// Storage counts as exhausted once this many more cells have been made, so
// that exhaustion can be acted out at any moment of a run. Unlimited unless
// lowered.
void set_cells_left(std::size_t cells);
inline constexpr std::size_t unlimited_cells = SIZE_MAX;

}  // namespace listsort
