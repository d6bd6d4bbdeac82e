// The texts of the three array programs' dialogues as the screen shows them
// (UTF-8), written once for every test of this folder. Each program has its
// own: the same words differ in their blanks, their spelling and whether
// the counters' letters are Latin or Cyrillic.
#pragma once

#include <string>

namespace array_programs {

inline std::string number(int value) {
  return std::to_string(value);
}

// shellsort: Cyrillic С and М in the reports.
namespace shell {
inline const std::string prompt = "       Вводите колличество эллемнетов вмассиве:   ";
inline const std::string unsorted = std::string(35, ' ') + "Несортированный массив";
inline const std::string sorted = std::string(35, ' ') + "Отсортированный массив";
inline std::string report1(int c, int m) {
  return " Несортированный массив - С= " + number(c) + ";      М=  " + number(m);
}
inline std::string report2(int c, int m) {
  return " Отсортированный массив - С= " + number(c) + ";      М = " + number(m);
}
}  // namespace shell

// quicksort: Latin C and M in the reports.
namespace quick {
inline const std::string prompt = "Введите количество элементов в массиве:  ";
inline const std::string unsorted = std::string(30, ' ') + "Несортированный массив";
inline const std::string sorted = std::string(31, ' ') + "Отсортированный массив";
inline std::string report1(int c, int m) {
  return "Несортированный массив - C=  " + number(c) + "  M=   " + number(m);
}
inline std::string report2(int c, int m) {
  return "Сортированный массив -   C=  " + number(c) + "  M=   " + number(m);
}
}  // namespace quick

// heapsort: Latin C and M in the counter line that the sort writes.
namespace heap {
inline const std::string prompt = "       Вводите колличество эллемнетов вмассиве:   ";
inline const std::string unsorted = std::string(35, ' ') + "Несортированный массив";
inline const std::string sorted = std::string(35, ' ') + "Отсортированный массив";
inline std::string counter_line(int c, int m) {
  return "C=  " + number(c) + "; M=  " + number(m);
}
}  // namespace heap

}  // namespace array_programs
