#include "console/screen.h"

#include <algorithm>
#include <charconv>

#include "console/stop.h"
#include "console/utf8.h"

namespace console {

namespace {
constexpr std::size_t longest_utf8_char = 3;  // of a CP866 character
}  // namespace

void Screen::start(ByteSink& sink, bool terminal) {
  sink_ = &sink;
  terminal_ = terminal;
  column_ = 0;
  deferred_echo_.clear();
  used_ = 0;
}

void Screen::clear() {
  if (!terminal_) return;
  constexpr std::string_view home_and_erase = "\x1b[H\x1b[2J";
  std::memcpy(room(home_and_erase.size()), home_and_erase.data(), home_and_erase.size());
  used_ += home_and_erase.size();
  column_ = 0;
}

// Text goes out a row's remainder at a time.
void Screen::put(std::string_view cp866_text) {
  while (!cp866_text.empty()) {
    const auto part = cp866_text.substr(0, static_cast<std::size_t>(room_in_row()));
    char* out = room(part.size() * longest_utf8_char);
    for (const char ch : part) {
      const Utf8Char& utf8 = utf8_of_cp866[static_cast<unsigned char>(ch)];
      out = std::copy_n(utf8.bytes.data(), utf8.length, out);
    }
    used_ = static_cast<std::size_t>(out - buffer_.data());
    cp866_text.remove_prefix(part.size());
    advance(static_cast<int>(part.size()));
  }
}

void Screen::put_any_field(std::int32_t value, int field_width) {
  char digits[12];
  const auto length = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
  static constexpr char blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                      ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (auto pad = field_width - length; pad > 0; pad -= static_cast<int>(sizeof blanks)) {
    put({blanks, std::min(sizeof blanks, static_cast<std::size_t>(pad))});
  }
  put({digits, static_cast<std::size_t>(length)});
}

void Screen::line_end() {
  const std::string_view end = terminal_ ? "\r\n" : "\n";
  std::memcpy(room(end.size()), end.data(), end.size());
  used_ += end.size();
  column_ = 0;
  if (terminal_) flush();
}

void Screen::echo(char ch) {
  if (ch == '\t') ch = ' ';
  if (terminal_) {
    put({&ch, 1});
  } else {
    deferred_echo_.push_back(ch);
  }
}

// When the erased character filled the last column, the cursor already
// stands at the start of the next row, so it goes back up first.
void Screen::erase_echo() {
  if (!terminal_) {
    if (!deferred_echo_.empty()) deferred_echo_.pop_back();
    return;
  }
  static constexpr std::string_view back_one = "\b \b";
  // Up a row, to the last column; blank it and stay there.
  static constexpr std::string_view back_over_the_edge = "\x1b[A\x1b[80G \x1b[80G";
  static_assert(width == 80, "the sequence above names the last column");
  const std::string_view erase = column_ > 0 ? back_one : back_over_the_edge;
  std::memcpy(room(erase.size()), erase.data(), erase.size());
  used_ += erase.size();
  column_ = column_ > 0 ? column_ - 1 : width - 1;
}

void Screen::end_echo() {
  if (deferred_echo_.empty()) return;
  const std::string line = std::move(deferred_echo_);
  deferred_echo_.clear();
  put(line);
}

void Screen::flush() {
  if (used_ == 0) return;
  const bool written = sink_->write({buffer_.data(), used_});
  used_ = 0;
  if (!written) end_program(101);
}

}  // namespace console
