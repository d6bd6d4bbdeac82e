// The shellsort program: the whole console dialogue from start to exit.
#pragma once

#include <string_view>

#include "console/cp866.h"

namespace shellsort {

using namespace console::literals;

inline constexpr auto prompt = "       Вводите колличество эллемнетов вмассиве:   "_cp866;
inline constexpr auto unsorted_title =
    "                                   Несортированный массив"_cp866;
inline constexpr auto sorted_title =
    "                                   Отсортированный массив"_cp866;
// The С and М of the reports are Cyrillic letters.
inline constexpr auto unsorted_report = " Несортированный массив - С= "_cp866;
inline constexpr auto sorted_report = " Отсортированный массив - С= "_cp866;
inline constexpr auto report_gap = ";    "_cp866;
inline constexpr auto unsorted_m_label = "  М=  "_cp866;
inline constexpr auto sorted_m_label = "  М = "_cp866;

// Runs the dialogue on the console; returns after the final Enter.
void run();

}  // namespace shellsort
