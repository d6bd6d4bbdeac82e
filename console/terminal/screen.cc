// The screen: the 80-column row, its wrap, the erase of the echo and the
// output buffer, written to the display in batches.
#include "console/screen.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "console/utf8.h"

namespace console {

namespace {
// Output on a terminal goes out in batches, but at least this often while
// rows keep coming, so that a long trace still scrolls by smoothly. One
// write per row would cost the terminal more than drawing them.
constexpr std::int64_t write_interval_ms = 25;
}  // namespace

void Screen::start(Display& display, Output output) {
  display_ = &display;
  output_ = output;
  failed_ = false;
  column_ = 0;
  cursor_on_place_ = false;
  rows_[0].size = rows_[1].size = 0;
  row_before_.size = 0;
  row_start_ = 0;
  used_ = 0;
  last_write_ms_ = output != Output::pipe ? display.clock_ms() : 0;
}

void Screen::put_raw(std::string_view bytes) {
  std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
  used_ += bytes.size();
}

// A terminal that cannot move its cursor keeps what it shows: the program
// goes on below it.
void Screen::clear() {
  if (output_ != Output::terminal) return;
  put_raw("\x1b[H\x1b[2J");
  column_ = 0;
  shown_row().size = 0;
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
  // The row just ended is kept for an erase back over its line end: the two
  // rows trade places, so that no row is copied.
  keep_row_so_far();
  current_ ^= 1;
  cursor_on_place_ = false;
  *room(1) = '\n';
  ++used_;
  column_ = 0;
  shown_row().size = 0;
  row_start_ = used_;
  // The clock costs a few nanoseconds (no system call), far less than a row.
  if (display_->clock_ms() - last_write_ms_ >= write_interval_ms) flush();
}

void Screen::line_ended_by_terminal() {
  flush();  // what was written before the terminal's echo
  column_ = 0;
  shown_row().size = 0;
  previous_row().size = 0;
  row_before_.size = 0;
}

// Only the erased character's place changes. The terminal row it stands on
// follows from its column and the terminal's width as it is now (a resized
// terminal folds the row anew): the cursor goes up to that row when it
// stands below it, to the row's start, then forward to the character.
void Screen::erase_last() {
  if (output_ != Output::terminal) return;
  const int fold = std::max(1, display_->terminal_width());
  // Terminal rows from the start of the model row to the cursor. Right
  // after a character in a fold's last column the cursor still stands on
  // that fold, until the next character; right after an erase it stands on
  // the erased place itself.
  int cursor_fold = 0;
  int erased = column_ - 1;  // of the erased character, in its row of 80
  // The row so far comes together in shown_row().
  if (column_ == 0) {
    // The 80th character ended its row: the cursor stands on the next one.
    erased = width - 1;
    cursor_fold = (width - 1) / fold + 1;
    shown_row() = previous_row();
  } else {
    cursor_fold = cursor_on_place_ ? column_ / fold : (column_ - 1) / fold;
    keep_row_so_far();
  }
  const int up = cursor_fold - erased / fold;
  if (up > 0) put_raw("\x1b[" + std::to_string(up) + "A");
  put_raw("\r");
  if (erased % fold > 0) put_raw("\x1b[" + std::to_string(erased % fold) + "C");
  put_raw("\x1b[K");
  // The row so far, less its last character (1 to 3 bytes of UTF-8).
  std::size_t cut = shown_row().size;
  while (cut > 0 && (static_cast<unsigned char>(shown_row().bytes[cut - 1]) & 0xC0) == 0x80) --cut;
  shown_row().size = cut > 0 ? cut - 1 : 0;
  row_start_ = used_;
  column_ = erased;
  cursor_on_place_ = true;
}

void Screen::flush() {
  if (failed_) {
    used_ = 0;
    return;
  }
  bool written = true;
  if (output_ == Output::pipe) {
    if (used_ > 0) written = display_->write({buffer_.data(), used_});
  } else {
    written = write_on_terminal();
    keep_row_so_far();
    row_start_ = 0;
    row_before_.size = 0;
    row_before_.append(shown_row().bytes.data(), shown_row().size);
    last_write_ms_ = display_->clock_ms();
  }
  used_ = 0;
  failed_ = !written;
}

// The buffer, on a terminal, up to a stop at a time.
bool Screen::write_on_terminal() {
  std::size_t done = 0;
  for (;;) {
    if (display_->resumed() && !draw_row_again(done)) return false;
    if (done == used_) return true;
    std::size_t written = 0;
    if (!display_->write_until_stopped({buffer_.data() + done, used_ - done}, written))
      return false;
    done += written;
  }
}

// Back from a stop, with `done` bytes of the buffer out, the cursor stands
// where the shell left it, at the start of a row: the row being written is
// drawn there again from its start as far as it had come, typed characters
// too, and the rest follows. A row that had come to its end (its line end
// is next) is not drawn again and its line end not written: the next row
// begins there. A terminal that cannot clear a row gets the row on a row of
// its own.
bool Screen::draw_row_again(std::size_t& done) {
  RowBytes row;
  const std::string_view out{buffer_.data(), done};
  const std::size_t line_end = out.rfind('\n');
  if (done >= row_start_) {
    row = shown_row();
    row.append(buffer_.data() + row_start_, done - row_start_);
  } else if (line_end != std::string_view::npos) {
    row.append(buffer_.data() + line_end + 1, done - line_end - 1);
  } else {
    row = row_before_;
    row.append(buffer_.data(), done);
  }
  if (row.size == 0) return true;
  if (done < used_ && buffer_[done] == '\n') {
    ++done;
    return true;
  }
  return display_->write(output_ == Output::terminal ? "\r\x1b[J" : "\n") &&
         display_->write(row.view());
}

}  // namespace console
