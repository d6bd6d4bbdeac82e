// Program texts as CP866 bytes, made at compile time.
#include "console/cp866.h"

#include <gtest/gtest.h>

#include <array>

#include <set>

namespace console {
namespace {

TEST(Cp866, LiteralsBecomeCodePageBytes) {
  // Cyrillic С and М against Latin C and M, which look the same.
  EXPECT_EQ(std::string_view("СМ"_cp866), "\x91\x8C");
  EXPECT_EQ(std::string_view("CM"_cp866), "CM");
  EXPECT_EQ(std::string_view("Аа Яя Ёё рп"_cp866), "\x80\xA0 \x9F\xEF \xF0\xF1 \xE0\xAF");
  EXPECT_EQ(std::string_view("№ ░ ■"_cp866), "\xFC \xB0 \xFE");
  EXPECT_EQ(("  ;"_cp866).view().size(), 3u);
}

// The table as the programs use it: at compile time.
constexpr auto code_points = [] {
  std::array<char32_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    table[byte] = cp866_to_unicode(static_cast<unsigned char>(byte));
  }
  return table;
}();

TEST(Cp866, TableIsOneToOneAndRoundTrips) {
  std::set<char32_t> seen;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char32_t code_point = code_points[byte];
    EXPECT_TRUE(seen.insert(code_point).second) << byte;
    EXPECT_EQ(unicode_to_cp866(code_point), byte);
  }
  EXPECT_EQ(unicode_to_cp866(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp866(U'ä'), std::nullopt);
}

}  // namespace
}  // namespace console
