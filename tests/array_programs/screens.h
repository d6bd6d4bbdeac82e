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

inline std::string number(int value) {
  return std::to_string(value);
}

}  // namespace array_programs

// Each array program's rows: `Screens <name>::screens()` in its folder.
#define SORTDEMO_DECLARE_SCREENS(name) \
  namespace name {                     \
  array_programs::Screens screens();   \
  }
