// The letters of the counter labels of the three array programs, byte by
// byte: shellsort's С and М are Cyrillic, those of quicksort and heapsort
// Latin, although the labels look alike on the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "heapsort/heapsort.h"
#include "quicksort/quicksort.h"
#include "shellsort/shellsort.h"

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

TEST(CounterLabels, CyrillicInShellsortLatinInQuicksortAndHeapsort) {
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

}  // namespace
