// Reading the number a line starts with: the words that are numbers, the
// ones that are not, and the edges of the 32-bit range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "console/number.h"
#include "console/testing/scripted_host.h"
#include "console/testing/virtual_terminal.h"

namespace console {
namespace {

std::int32_t number_read;

void read_one_number() {
  number_read = read_int_line();
}

TEST(ReadIntLine, TakesTheFirstWordOfTheFirstNonBlankLine) {
  const struct {
    std::string input;
    std::optional<std::int32_t> value;  // none: run-time error 106
  } cases[] = {
      {"42\n", 42},
      {"+42\n", 42},
      {"-42\n", -42},
      {"0\n", 0},
      {"-0\n", 0},
      {"007\n", 7},
      {"$1F\n", 31},
      {"$ff\n", 255},
      {"-$10\n", -16},
      {"+$7FFFFFFF\n", 2147483647},
      {"2147483647\n", 2147483647},
      {"-2147483648\n", -2147483648},
      {"-$80000000\n", -2147483648},
      {"2147483648\n", std::nullopt},
      {"-2147483649\n", std::nullopt},
      {"$80000000\n", std::nullopt},
      {"99999999999999999999\n", std::nullopt},
      {"12 34 trailing words\n", 12},
      {"  \t 12\tx\n", 12},
      {"\n\n   \n\t\n5\n", 5},  // empty and blank lines: wait for another
      {"5", 5},                 // input that ends within a line ends it
      {"12abc\n", std::nullopt},
      {"abc\n", std::nullopt},
      {"1e3\n", std::nullopt},
      {"3.5\n", std::nullopt},
      {"+\n", std::nullopt},
      {"-\n", std::nullopt},
      {"$\n", std::nullopt},
      {"$G\n", std::nullopt},
      {"+-5\n", std::nullopt},
      {"5-\n", std::nullopt},
      {"\xD0\x9F\n", std::nullopt},      // a Cyrillic letter
      {"\xEF\xBC\x95\n", std::nullopt},  // a full-width digit five has no CP866 form
      {"", std::nullopt},                // end of input before the number
      {"\n \n", std::nullopt},
      {"1\b2\n", 2},  // Backspace edits the line
      {"12\x7F\x7F-3\n", -3},
      {std::string(199, ' ') + "7\n", std::nullopt},  // only 126 characters are kept
      {std::string(125, ' ') + "7" + std::string(74, '9') + "\n", 7},
      {std::string(200, '1') + "\n", std::nullopt},
  };
  for (const auto& c : cases) {
    number_read = -1;
    const auto result = testing::run_scripted(read_one_number, c.input);
    if (c.value) {
      EXPECT_EQ(result.status, 0) << c.input;
      EXPECT_EQ(number_read, *c.value) << c.input;
    } else {
      EXPECT_EQ(result.status, 106) << c.input;
      EXPECT_TRUE(
          testing::without_location(result.output).ends_with("Runtime error 106 at ####:####.\n"))
          << c.input << ": " << result.output;
    }
  }
}

TEST(FirstWord, StopsAtBlankOrTab) {
  EXPECT_EQ(first_word("  ab\tcd"), "ab");
  EXPECT_EQ(first_word("\tab cd"), "ab");
  EXPECT_EQ(first_word(" \t "), "");
}

}  // namespace
}  // namespace console
