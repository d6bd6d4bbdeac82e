// The listsort program: the whole console dialogue from start to exit.
#pragma once

#include "console/cp866.h"

namespace listsort {

using namespace console::literals;

inline constexpr auto prompt = "                    Введите количество элементов в массиве= "_cp866;

// Runs the dialogue on the console; returns after the final Enter.
void run();

}  // namespace listsort
