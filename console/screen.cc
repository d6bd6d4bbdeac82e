#include "console/screen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "console/stop.h"
#include "console/utf8.h"

namespace console {

namespace {
constexpr std::size_t longest_utf8_char = 3;  // of a CP866 character
// Output on a terminal goes out in batches, but at least this often while
// rows keep coming, so that a long trace still scrolls by smoothly. One
// write per row would cost the terminal more than drawing them.
constexpr std::int64_t write_interval_ms = 25;
}  // namespace

void Screen::start(ByteSink& sink, bool terminal) {
  sink_ = &sink;
  terminal_ = terminal;
  column_ = 0;
  echo_.clear();
  echo_origin_.clear();
  shown_row_.clear();
  row_start_ = 0;
  used_ = 0;
  last_write_ms_ = terminal ? sink.clock_ms() : 0;
}

void Screen::put_raw(std::string_view bytes) {
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
}

std::string Screen::current_row() const {
  return shown_row_ + std::string(buffer_.data() + row_start_, used_ - row_start_);
}

void Screen::clear() {
  if (!terminal_) return;
  put_raw("\x1b[H\x1b[2J");
  column_ = 0;
  shown_row_.clear();
  row_start_ = used_;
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

void Screen::terminal_line_end() {
  std::memcpy(room(2), "\r\n", 2);
  used_ += 2;
  column_ = 0;
  shown_row_.clear();
  row_start_ = used_;
  // The clock costs a few nanoseconds (no system call), far less than a row.
  if (sink_->clock_ms() - last_write_ms_ >= write_interval_ms) flush();
}

void Screen::echo(char ch) {
  if (ch == '\t') ch = ' ';
  if (!terminal_) {
    echo_.push_back(ch);
    return;
  }
  if (echo_.empty()) {
    echo_origin_ = current_row();
    echo_origin_column_ = column_;
  }
  echo_.push_back(ch);
  put({&ch, 1});
}

// A terminal narrower than 80 columns folds a row on its own, and Backspace
// cannot step back over that fold (nor over the line end written after the
// 80th column). So the cursor goes to the start of the row that the erase
// leaves it on, everything from there down is cleared, and that row is
// written again without the erased character.
void Screen::erase_echo() {
  if (echo_.empty()) return;
  if (!terminal_) {
    echo_.pop_back();
    return;
  }
  const int fold = std::max(1, sink_->terminal_width());
  // Terminal rows up from the cursor to the start of the row to draw: the
  // current one, or the one before when the cursor stands at a row start.
  // A cursor after the last column of a fold is still on that terminal row.
  const int up = column_ > 0 ? (column_ - 1) / fold : (width - 1) / fold + 1;
  put_raw("\r");
  if (up > 0) put_raw("\x1b[" + std::to_string(up) + "A");
  put_raw("\x1b[J");
  shown_row_.clear();
  row_start_ = used_;

  echo_.pop_back();
  const auto laid_out = static_cast<std::size_t>(echo_origin_column_) + echo_.size();
  const std::size_t row_begins = laid_out / width * width;  // in origin + echo
  if (row_begins == 0) {
    put_raw(echo_origin_);
    column_ = echo_origin_column_;
    put(echo_);
  } else {
    column_ = 0;
    put(std::string_view(echo_).substr(row_begins - static_cast<std::size_t>(echo_origin_column_)));
  }
}

void Screen::end_echo() {
  if (terminal_) {
    echo_.clear();
    return;
  }
  if (echo_.empty()) return;
  const std::string line = std::move(echo_);
  echo_.clear();
  put(line);
}

void Screen::flush() {
  bool written = true;
  if (terminal_) {
    // Back from a stop the cursor stands where the shell left it, at the
    // start of a row: the row so far is drawn there, typed characters too.
    if (sink_->resumed()) written = sink_->write("\r\x1b[J" + shown_row_);
    shown_row_.append(buffer_.data() + row_start_, used_ - row_start_);
    row_start_ = 0;
    last_write_ms_ = sink_->clock_ms();
  }
  if (used_ > 0 && written) written = sink_->write({buffer_.data(), used_});
  used_ = 0;
  if (!written) end_program(101);
}

}  // namespace console
