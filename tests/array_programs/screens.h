// What an array program's folder gives the shared tables of this folder
// (the files named by SCREENS in its declaration): its whole screens for
// some typed counts, the rows under the prompt when the count gives no
// values, its counter labels whose letters look alike in Latin and
// Cyrillic, and the steps that its method makes, worked out by a model of
// the method written in the test (no code of the program's: plain cells,
// each read and write noted as the method makes it) and by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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

inline std::string number(int value) {
  return std::to_string(value);
}

// One step as the method makes it: a read ('r') or a write ('w') of the
// element at `index`, the value read or written, or a check of its
// invariant ('k', index and value 0) with its state, the check's name and
// each variable it names ("chains_in_order h=5 i=14 j=9 x=37"); and the C
// and M counters as they stand then.
struct MethodStep {
  char access;
  int index;
  int value;
  int c;
  int m;
  std::string state = {};
  bool operator==(const MethodStep&) const = default;
};

// The array as a model of a method sees it: cells by index, each 0 until
// written (the sentinel cells below elements[1] too), every read and write
// noted, and the method's two counters.
struct MethodModel {
  std::map<int, int> cells;
  std::int32_t c = 0;
  std::int32_t m = 0;
  std::vector<MethodStep> steps;

  int read(int index) {
    const int value = cells[index];
    steps.push_back({'r', index, value, c, m});
    return value;
  }
  void write(int index, int value) {
    steps.push_back({'w', index, value, c, m});
    cells[index] = value;
  }
  // The method's invariant checked where it states it, `named` its
  // variables there in order.
  void check(const char* invariant, std::initializer_list<std::pair<const char*, int>> named) {
    std::string state = invariant;
    for (const auto& [name, value] : named) state += " " + std::string(name) + "=" + number(value);
    steps.push_back({'k', 0, 0, c, m, state});
  }
};

// A run worked out by hand: the values drawn and every step of its sorts.
struct WorkedSteps {
  std::vector<int> draws;
  std::vector<MethodStep> steps;
};

struct Screens {
  std::vector<Screen> screens;
  std::string no_values;  // the screen below the prompt's row for a count of 0 or less
  std::vector<Label> labels;
  // The steps of both of the program's sorts (of elements[1..n] as drawn,
  // then of the sorted values) on `model`, whose cells 1..n hold the values
  // drawn: the model of its method.
  std::function<void(MethodModel& model, int n)> method;
  std::vector<WorkedSteps> worked;  // at least one
};

// Values to draw that the programs' rows share: ten in either order, and
// eleven that fill a row and start the next, with a tie.
inline const std::vector<int> descending = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
inline const std::vector<int> ascending = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
inline const std::vector<int> eleven = {50, 3, 99, 0, 42, 7, 7, 18, 61, 5, 30};

}  // namespace array_programs

// Each array program's rows: `Screens <name>::screens()` in its folder.
#define SORTDEMO_DECLARE_SCREENS(name) \
  namespace name {                     \
  array_programs::Screens screens();   \
  }
