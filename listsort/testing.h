// Helpers shared by the listsort tests: lists from and to vectors, and code
// run on a scripted console.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/scripted_host.h"
#include "listsort/cell_store.h"
#include "listsort/number_list.h"

namespace listsort::testing {

using Values = std::vector<std::int16_t>;

// A new list with `values`, owned by the caller.
inline NumberCell* make_list(const Values& values) {
  NumberCell* list = nullptr;
  NumberCell** end = &list;
  for (const std::int16_t v : values) {
    *end = make_cell(v);
    end = &(*end)->next;
  }
  return list;
}

inline Values values_of(const NumberCell* list) {
  Values values;
  for (; list != nullptr; list = list->next) values.push_back(list->value);
  return values;
}

// The values as print_list shows them in a pipe: 8-column fields, and the
// console's line end after every tenth, where a row is full.
inline std::string list_text(const Values& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    char field[16];
    std::snprintf(field, sizeof field, "%8d", values[i]);
    text += field;
    if (i % 10 == 9) text += "\n";
  }
  return text;
}

// Runs `body` as a program's flow on a scripted console with no keyboard.
template <class Body>
console::testing::RunResult run_on_console(Body&& body, std::vector<int> random_values = {}) {
  return console::testing::run_scripted(std::forward<Body>(body), "", std::move(random_values));
}

}  // namespace listsort::testing
