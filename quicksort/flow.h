// The quicksort program: the whole console dialogue from start to exit.
#pragma once

#include <string_view>

#include "console/cp866.h"

namespace quicksort {

using namespace console::literals;

inline constexpr auto prompt = "Введите количество элементов в массиве:  "_cp866;
inline constexpr auto unsorted_title = "                              Несортированный массив"_cp866;
inline constexpr auto sorted_title = "                               Отсортированный массив"_cp866;
// The C and M of the labels are Latin letters; the С that begins
// "Сортированный" is Cyrillic like the rest of the words.
inline constexpr auto unsorted_label = "Несортированный массив - C=  "_cp866;
inline constexpr auto sorted_label = "Сортированный массив -   C=  "_cp866;
inline constexpr auto label_gap = "  "_cp866;
inline constexpr auto m_label = "M=   "_cp866;

// Runs the dialogue on the console; returns after the final Enter.
void run();

}  // namespace quicksort
