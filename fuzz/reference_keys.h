// A reading of the keyboard rules of its own, for the fuzz targets: what a
// stream of typed bytes means as lines, and what a line means as a number.
// It shares no code with the console's key decoder, line editor and number
// reader, and has another shape (the whole input at once, Unicode code points
// instead of CP866 bytes), so that a fault there cannot agree with itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_reference {

// The code points that the programs can show: printable ASCII and the upper
// half of code page 866.
bool is_cp866_char(char32_t code_point);

std::string utf8_of(std::u32string_view text);

enum class LineEnd {
  enter,      // Enter, or the input ended within the line
  no_line,    // the input ended (or Ctrl-D on a terminal) on an empty line
  interrupt,  // Ctrl-C
};

struct Line {
  std::u32string text;  // as kept, tabs included
  LineEnd end = LineEnd::enter;
  // What a pipe transcript shows of it: the line as finally edited, a tab
  // as a blank, then "\n", "^C\n", or nothing for no line.
  std::u32string echo() const;
};

class TypedInput {
 public:
  TypedInput(std::string_view bytes, bool terminal);
  Line next_line();

 private:
  std::vector<char32_t> keys_;  // characters, and the special keys below
  std::size_t next_ = 0;
  bool terminal_;
  bool ended_ = false;
};

// What read_int_line makes of the lines that follow.
struct CountReading {
  enum class Outcome { number, not_a_number, interrupt } outcome = Outcome::not_a_number;
  std::int32_t number = 0;
  std::u32string echo;  // of every line read, in order
};
CountReading read_count(TypedInput& input);

}  // namespace fuzz_reference
