// What an array program's folder gives the shared tables of this folder
// (screens_test.cc there, named by SCREENS in its declaration): its whole
// screens for some typed counts, the rows under the prompt when the count
// gives no values, and its counter labels whose letters look alike in Latin
// and Cyrillic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace array_programs {

// A typed count, the values drawn for it, and the screen that must result.
struct Screen {
  std::string typed;
  std::vector<int> draws;
  std::string screen;
};

// A label of the program's, as its bytes, with the letter before each "="
// and its Latin letters (none where they are all Cyrillic).
struct Label {
  const char* name;
  std::string_view label;
  std::string_view before_equals;
  std::string_view latin;
};

struct Screens {
  std::vector<Screen> screens;
  std::string no_values;  // the screen below the prompt's row for a count of 0 or less
  std::vector<Label> labels;
};

// Values to draw that the programs' rows share: ten in either order, and
// eleven that fill a row and start the next, with a tie.
inline const std::vector<int> descending = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
inline const std::vector<int> ascending = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
inline const std::vector<int> eleven = {50, 3, 99, 0, 42, 7, 7, 18, 61, 5, 30};

inline std::string number(int value) {
  return std::to_string(value);
}

}  // namespace array_programs

// Each array program's rows: `Screens <name>::screens()` in its folder.
#define SORTDEMO_DECLARE_SCREENS(name) \
  namespace name {                     \
  array_programs::Screens screens();   \
  }
