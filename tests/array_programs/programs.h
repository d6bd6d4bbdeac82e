// The array programs as the build declares them, each with the rows that its
// folder gives (screens.h): the one list that every test of this folder
// runs over.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "declared_programs.h"
#include "tests/array_programs/screens.h"

SORTDEMO_ARRAY_PROGRAMS(SORTDEMO_DECLARE_SCREENS)

namespace array_programs {

struct Program {
  const declared::Program& declared;
  Screens rows;

  std::string_view name() const { return declared.name; }
  std::string prompt() const { return std::string(declared.prompt()); }
};

inline const declared::Program& declared_as(std::string_view name) {
  for (const declared::Program& program : declared::programs) {
    if (program.name == name) return program;
  }
  throw std::invalid_argument("no program declared as " + std::string(name));
}

inline const std::vector<Program>& programs() {
#define SORTDEMO_ARRAY_PROGRAM(name) Program{declared_as(#name), name::screens()},
  static const std::vector<Program> all = {SORTDEMO_ARRAY_PROGRAMS(SORTDEMO_ARRAY_PROGRAM)};
#undef SORTDEMO_ARRAY_PROGRAM
  return all;
}

}  // namespace array_programs
