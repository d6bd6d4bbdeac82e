// The screen: the cursor's column, the output waiting to be written and
// whether it goes to a terminal. The only code that knows the 80-column
// row and the only code that writes to the host.
//
// A character written into the last column moves the cursor to the start of
// the next row at once and a line end is emitted right there, so the layout
// is the same on a terminal of any width of 80 or more and in a pipe. Texts
// arrive as CP866 bytes and leave as UTF-8; in a pipe no escape sequence is
// written.
//
// A terminal narrower than 80 columns folds each row by itself; the screen
// knows how, so that Backspace still erases the right character. On a
// terminal the screen also keeps what the current row shows, to draw it
// again after the program was stopped and resumed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "console/host.h"
#include "console/value_fields.h"

namespace console {

class Screen {
 public:
  static constexpr int width = 80;
  static constexpr std::size_t longest_utf8_char = 3;  // of a CP866 character

  // What the output is: a pipe or file (no escape sequence, the layout
  // alone), a terminal that moves its cursor, or one that cannot (TERM=dumb
  // and the like), which gets no escape sequence either.
  enum class Output { pipe, terminal, plain_terminal };

  // Starts a run on `display`; nothing is written yet.
  void start(Display& display, Output output);
  bool terminal() const { return output_ != Output::pipe; }
  bool at_row_start() const { return column_ == 0; }

  void clear();
  void put(std::string_view cp866_text);
  // `value` in decimal, right-aligned with leading blanks in `field_width`
  // characters; a longer number is written whole.
  void put_field(std::int32_t value, int field_width);
  // Room in the output for the ready-made fields (value_fields.h) that the
  // rest of the current row holds whole: where a caller lays them out
  // itself, one after the other. Then fields_laid_out(count) takes the first
  // `count` of them as written, ending the row if they fill it; nothing else
  // may be put in between. Empty when not one more field fits in the row.
  std::span<char> fields_room() {
    const auto fit = static_cast<std::size_t>(room_in_row() / value_field_width);
    return {room(fit * value_field_width), fit * value_field_width};
  }
  void fields_laid_out(std::size_t count) {
    if (count == 0) return;
    used_ += count * value_field_width;
    advance(static_cast<int>(count) * value_field_width);
  }
  // A line end is one byte everywhere: a terminal's own output processing
  // makes it CR LF, so a typescript holds no CR CR LF.
  void line_end() {
    if (output_ != Output::pipe) {
      terminal_line_end();
      return;
    }
    *room(1) = '\n';
    ++used_;
    column_ = 0;
  }

  // Erases the last character written on a terminal that moves its cursor:
  // the cursor goes back onto it, over the line end after the 80th column
  // or a narrower terminal's own fold too, and the rest of that terminal
  // row is cleared. Nothing else is drawn again. The caller knows that the
  // character is its own (an echo).
  void erase_last();
  // The terminal's own echo has just ended a line (its line editing is in
  // charge): the cursor stands at the start of the next row.
  void line_ended_by_terminal();

  // Writes all waiting output, the row being written drawn again where the
  // program comes back from a stop before or during the write. Once a write
  // has failed, failed() says so and output is dropped from then on; the
  // caller decides how the program ends.
  void flush();
  bool failed() const { return failed_; }

 private:
  // The one wrap rule: `count` characters were just laid out on the row.
  void advance(int count) {
    cursor_on_place_ = false;
    column_ += count;
    if (column_ == width) line_end();
  }
  int room_in_row() const { return width - column_; }
  // Room for `size` more bytes of output, flushing first if need be.
  char* room(std::size_t size) {
    if (used_ + size > buffer_.size()) flush();
    return buffer_.data() + used_;
  }
  void put_any_field(std::int32_t value, int field_width);
  void terminal_line_end();
  bool write_on_terminal();
  bool draw_row_again(std::size_t& done);
  // The current row's bytes still in the buffer join what shown_row() holds
  // of it (terminal only).
  void keep_row_so_far() { shown_row().append(buffer_.data() + row_start_, used_ - row_start_); }
  // Appends bytes that occupy no columns of their own.
  void put_raw(std::string_view bytes);

  Display* display_ = nullptr;
  Output output_ = Output::pipe;
  bool failed_ = false;           // a write failed; nothing more is written
  int column_ = 0;                // of the cursor, 0..width-1
  bool cursor_on_place_ = false;  // just erased: the terminal's cursor is on column_ itself
  // UTF-8 of one row, in room made for the widest characters: keeping the
  // rows asks for no memory, so that a run whose memory runs out still
  // shows its message.
  struct RowBytes {
    std::array<char, std::size_t{width} * longest_utf8_char> bytes;
    std::size_t size = 0;
    void append(const char* more, std::size_t count) {
      count = std::min(count, bytes.size() - size);
      std::memcpy(bytes.data() + size, more, count);
      size += count;
    }
    std::string_view view() const { return {bytes.data(), size}; }
  };

  // The current row as already written, and the row before it, in turns:
  // at a line end the one becomes the other (terminal only).
  std::array<RowBytes, 2> rows_;
  std::size_t current_ = 0;  // in rows_, of the current row
  RowBytes& shown_row() { return rows_[current_]; }
  RowBytes& previous_row() { return rows_[current_ ^ 1]; }
  // The current row as it stood where `buffer_` begins.
  RowBytes row_before_;
  std::size_t row_start_ = 0;       // in `buffer_`: where the rest of the current row begins
  std::int64_t last_write_ms_ = 0;  // when output last went to the terminal
  std::size_t used_ = 0;            // bytes of UTF-8 in `buffer_`, not yet written
  std::array<char, std::size_t{64} * 1024> buffer_;  // not cleared: only `used_` bytes count
};

// The common case, a value of 0..99 in 8 columns that fit the row, is laid
// out in place in few enough steps to be inlined into the caller's loop.
inline void Screen::put_field(std::int32_t value, int field_width) {
  if (value < 0 || value >= static_cast<std::int32_t>(value_fields.size()) ||
      field_width != value_field_width || room_in_row() < value_field_width) {
    put_any_field(value, field_width);
    return;
  }
  std::memcpy(room(value_field_width), value_fields[static_cast<std::size_t>(value)].data(),
              value_field_width);
  used_ += value_field_width;
  advance(value_field_width);
}

}  // namespace console
