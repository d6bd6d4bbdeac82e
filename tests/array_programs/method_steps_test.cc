// What each array program's watched steps record, held against its method
// worked out apart from the program: by hand for a few values, and by the
// model of the method that its folder gives (screens.h) for every count up
// to a few rows of values, in every order and with ties. A read or a write
// that the sort makes without its step, a step that records the wrong
// index, value or counter, or a step too many, fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/scripted_host.h"
#include "tests/array_programs/programs.h"

namespace {

using array_programs::MethodModel;
using array_programs::MethodStep;
using array_programs::programs;
using console::WatchedStep;
using console::testing::run_scripted;
using console::testing::ScriptedHost;

// The steps of both sorts of a watched run on `draws`, in the model's terms.
std::vector<MethodStep> watched_steps(const declared::Program& program,
                                      const std::vector<int>& draws) {
  ScriptedHost host;
  host.watching = true;
  host.input = std::to_string(draws.size()) + "\n\n";
  host.random_values = draws;
  EXPECT_EQ(run_scripted(host, program.run).status, 0);
  std::vector<MethodStep> steps;
  steps.reserve(host.steps.size());
  for (const WatchedStep& step : host.steps) {
    EXPECT_TRUE(step.access == WatchedStep::read || step.access == WatchedStep::write ||
                step.access == WatchedStep::check);
    const char access = step.access == WatchedStep::read    ? 'r'
                        : step.access == WatchedStep::write ? 'w'
                                                            : 'k';
    steps.push_back({access, step.list_or_index, step.value, step.c_or_from_list,
                     step.m_or_from_position, console::testing::state_words(step.state)});
  }
  return steps;
}

std::vector<MethodStep> modelled_steps(const array_programs::Program& program,
                                       const std::vector<int>& draws) {
  MethodModel model;
  for (std::size_t i = 0; i < draws.size(); ++i) model.cells[static_cast<int>(i) + 1] = draws[i];
  program.rows.method(model, static_cast<int>(draws.size()));
  return model.steps;
}

std::string shown(const std::vector<MethodStep>& steps) {
  std::string text;
  for (const MethodStep& s : steps) {
    if (s.access == 'k') {
      text += "[" + s.state + "] (" + std::to_string(s.c) + "," + std::to_string(s.m) + ") ";
      continue;
    }
    text += std::string(1, s.access) + std::to_string(s.index) + "=" + std::to_string(s.value) +
            " (" + std::to_string(s.c) + "," + std::to_string(s.m) + ") ";
  }
  return text;
}

TEST(MethodSteps, WorkedByHand) {
  for (const auto& program : programs()) {
    ASSERT_TRUE(program.rows.method) << program.name() << " gives no model of its method";
    ASSERT_FALSE(program.rows.worked.empty()) << program.name() << " gives no steps worked by hand";
    for (const auto& worked : program.rows.worked) {
      EXPECT_EQ(shown(watched_steps(program.declared, worked.draws)), shown(worked.steps))
          << program.name();
      EXPECT_EQ(shown(modelled_steps(program, worked.draws)), shown(worked.steps))
          << program.name() << ": the model";
    }
  }
}

// Values of every shape for a count: rising, falling, all equal, few
// distinct with ties, and scattered.
std::vector<std::vector<int>> shapes(int n) {
  std::vector<std::vector<int>> all(5);
  for (int i = 0; i < n; ++i) {
    all[0].push_back(i * 99 / std::max(n - 1, 1));
    all[1].push_back(99 - i * 99 / std::max(n - 1, 1));
    all[2].push_back(42);
    all[3].push_back((i * 7) % 3);
    all[4].push_back((i * 37 + 11) % 100);
  }
  return all;
}

TEST(MethodSteps, AsTheModelOfTheMethodWorksThemOut) {
  for (const auto& program : programs()) {
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 31, 64}) {
      for (const auto& draws : shapes(n)) {
        const auto watched = watched_steps(program.declared, draws);
        const auto modelled = modelled_steps(program, draws);
        ASSERT_EQ(watched.size(), modelled.size()) << program.name() << " " << n;
        for (std::size_t i = 0; i < watched.size(); ++i) {
          ASSERT_EQ(watched[i], modelled[i])
              << program.name() << " " << n << ": step " << i + 1 << " is " << shown({watched[i]})
              << "where the method makes " << shown({modelled[i]});
        }
      }
    }
  }
}

}  // namespace
