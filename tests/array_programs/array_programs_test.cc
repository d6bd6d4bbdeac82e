// What the array programs have in common: the count rule, the stop for a
// count that is no number, and counter labels that look alike on the
// screen but differ in their bytes. Every array program that the build
// declares runs through each test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "tests/array_programs/programs.h"

namespace {

using array_programs::programs;

// The letter before each "=", blanks between them skipped.
std::string letters_before_equals(std::string_view label) {
  std::string letters;
  for (std::size_t at = label.find('='); at != std::string_view::npos;
       at = label.find('=', at + 1)) {
    std::size_t letter = at;
    while (letter > 0 && label[--letter] == ' ') {
    }
    letters += label[letter];
  }
  return letters;
}

std::string latin_letters(std::string_view label) {
  std::string letters;
  for (char ch : label) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) letters += ch;
  }
  return letters;
}

TEST(ArrayPrograms, CounterLettersAreLatinOrCyrillicAsEachProgramHasThem) {
  for (const auto& program : programs()) {
    EXPECT_FALSE(program.rows.labels.empty()) << program.name();
    for (const auto& c : program.rows.labels) {
      EXPECT_EQ(letters_before_equals(c.label), c.before_equals) << program.name() << " " << c.name;
      EXPECT_EQ(latin_letters(c.label), c.latin) << program.name() << " " << c.name;
    }
  }
}

// The count in use is the low 16 bits of the typed number, cut to the most
// values the program takes.
TEST(ArrayPrograms, CountIsTheLow16BitsCutToTheMost) {
  for (const auto& program : programs()) {
    const std::size_t most = static_cast<std::size_t>(program.declared.most);
    const struct {
      std::string typed;
      std::size_t draws;
    } cases[] = {{"65537", 1},
                 {std::to_string(most), most},
                 {std::to_string(most + 1), most},
                 {"32767", most},
                 {"$10005", 5}};
    for (const auto& c : cases) {
      console::testing::ScriptedHost host;
      host.input = c.typed + "\n";
      host.random_values.assign(c.draws, 1);
      const auto result = console::testing::run_scripted(host, program.declared.run);
      EXPECT_EQ(result.status, 0) << program.name() << " " << c.typed;
      const int below = program.declared.highest - program.declared.lowest + 1;
      EXPECT_EQ(host.random_limits, std::vector<int>(c.draws, below))
          << program.name() << " " << c.typed;
      EXPECT_EQ(host.seeds, 1) << program.name();
      EXPECT_TRUE(host.seeded_before_first_draw) << program.name();
      // The generator is told how many values the run draws: the page may answer them.
      EXPECT_EQ(host.draws_told, std::vector<int>{static_cast<int>(c.draws)}) << program.name();
      // Both displays show every value drawn, and no other text looks like one.
      std::size_t shown = 0;
      for (auto at = result.output.find("       1"); at != std::string::npos;
           at = result.output.find("       1", at + 1)) {
        ++shown;
      }
      EXPECT_EQ(shown, 2 * c.draws) << program.name() << " " << c.typed;
    }
  }
}

TEST(ArrayPrograms, CountThatIsNoNumberStopsWithError106) {
  for (const auto& program : programs()) {
    const auto result = console::testing::run_scripted(program.declared.run, "abc\n\n");
    EXPECT_EQ(result.status, 106) << program.name();
    const auto screen = console::testing::render(result.output);
    ASSERT_EQ(screen.rows().size(), 3u) << program.name();
    EXPECT_EQ(screen.row_utf8(0), program.prompt() + "abc");
    EXPECT_TRUE(screen.row_utf8(1).starts_with("Runtime error 106 at ")) << screen.row_utf8(1);
    EXPECT_EQ(screen.row_utf8(2), "");
  }
}

}  // namespace
