// What the three array programs have in common: the count rule, the stop for
// a count that is no number, and counter labels that look alike on the
// screen but differ in their bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"
#include "dialogue_texts.h"
#include "heapsort/flow.h"
#include "quicksort/flow.h"
#include "shellsort/flow.h"

namespace {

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

TEST(ArrayPrograms, CyrillicInShellsortLatinInQuicksortAndHeapsort) {
  const struct {
    const char* name;
    std::string_view label;
    std::string_view before_equals;
    std::string_view latin;
  } cases[] = {
      {"shellsort unsorted_report", shellsort::unsorted_report, "\x91", ""},
      {"shellsort sorted_report", shellsort::sorted_report, "\x91", ""},
      {"shellsort unsorted_m_label", shellsort::unsorted_m_label, "\x8C", ""},
      {"shellsort sorted_m_label", shellsort::sorted_m_label, "\x8C", ""},
      {"quicksort unsorted_label", quicksort::unsorted_label, "C", "C"},
      // Its first letter, the С of "Сортированный", is Cyrillic.
      {"quicksort sorted_label", quicksort::sorted_label, "C", "C"},
      {"quicksort m_label", quicksort::m_label, "M", "M"},
      {"heapsort c_label", heapsort::c_label, "C", "C"},
      {"heapsort m_label", heapsort::m_label, "M", "M"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letters_before_equals(c.label), c.before_equals) << c.name;
    EXPECT_EQ(latin_letters(c.label), c.latin) << c.name;
  }
  EXPECT_EQ(quicksort::sorted_label.view().front(), '\x91');
}

struct Program {
  const char* name;
  void (*run)();
  const std::string& prompt;
};
const Program programs[] = {{"shellsort", shellsort::run, array_programs::shell::prompt},
                            {"quicksort", quicksort::run, array_programs::quick::prompt},
                            {"heapsort", heapsort::run, array_programs::heap::prompt}};

// The count in use is the low 16 bits of the typed number, cut to 500.
TEST(ArrayPrograms, CountIsTheLow16BitsCutTo500) {
  const struct {
    std::string typed;
    std::size_t draws;
  } cases[] = {{"65537", 1}, {"500", 500}, {"501", 500}, {"32767", 500}, {"$10005", 5}};
  for (const Program& program : programs) {
    for (const auto& c : cases) {
      console::testing::ScriptedHost host;
      host.input = c.typed + "\n";
      host.random_values.assign(c.draws, 1);
      const auto result = console::testing::run_scripted(host, program.run);
      EXPECT_EQ(result.status, 0) << program.name << " " << c.typed;
      EXPECT_EQ(host.random_limits, std::vector<int>(c.draws, 100))
          << program.name << " " << c.typed;
      EXPECT_EQ(host.seeds, 1) << program.name;
      EXPECT_TRUE(host.seeded_before_first_draw) << program.name;
      // Both displays show every value drawn, and no other text looks like one.
      std::size_t shown = 0;
      for (auto at = result.output.find("       1"); at != std::string::npos;
           at = result.output.find("       1", at + 1)) {
        ++shown;
      }
      EXPECT_EQ(shown, 2 * c.draws) << program.name << " " << c.typed;
    }
  }
}

TEST(ArrayPrograms, CountThatIsNoNumberStopsWithError106) {
  for (const Program& program : programs) {
    const auto result = console::testing::run_scripted(program.run, "abc\n\n");
    EXPECT_EQ(result.status, 106) << program.name;
    const auto screen = console::testing::render(result.output);
    ASSERT_EQ(screen.rows().size(), 3u) << program.name;
    EXPECT_EQ(screen.row_utf8(0), program.prompt + "abc");
    EXPECT_TRUE(screen.row_utf8(1).starts_with("Runtime error 106 at ")) << screen.row_utf8(1);
    EXPECT_EQ(screen.row_utf8(2), "");
  }
}

}  // namespace
