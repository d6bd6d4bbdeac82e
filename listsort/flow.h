// The listsort program: the whole console dialogue from start to exit.
#pragma once

#include "console/command_line.h"
#include "console/cp866.h"

namespace listsort {

using namespace console::literals;

// What --help says of the program: its manual's one-line description.
inline constexpr console::ProgramInfo about = {"listsort",
                                               "watch a linked list merge sort, pass by pass"};

inline constexpr auto prompt = "                    Введите количество элементов в массиве= "_cp866;

// Runs the dialogue on the console; returns after the final Enter.
void run();

}  // namespace listsort
