// The heapsort program: the whole console dialogue from start to exit.
#pragma once

#include <string_view>

#include "console/cp866.h"

namespace heapsort {

using namespace console::literals;

inline constexpr auto prompt = "       Вводите колличество эллемнетов вмассиве:   "_cp866;
inline constexpr auto unsorted_title =
    "                                   Несортированный массив"_cp866;
inline constexpr auto sorted_title =
    "                                   Отсортированный массив"_cp866;
// The counter line of heap_sort. Its C and M are Latin letters.
inline constexpr auto c_label = "C=  "_cp866;
inline constexpr auto m_label = "; M=  "_cp866;

// Runs the dialogue on the console; returns after the final Enter.
void run();

}  // namespace heapsort
