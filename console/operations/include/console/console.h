// Console and run-time services shared by every program: the operations
// that the programs' flows are written in, beside the ways out (stop.h) and
// the run that the operations work on (run.h). Under them, each layer a
// folder of console/ that sees only the layers below it: the line editor
// (editor/); the screen and the keyboard (terminal/); the host (host/),
// whose real form is each platform's system host (posix/, windows/, web/);
// the texts (text/).
//
// The console is 80 columns wide, texts are CP866 bytes (see cp866.h), and
// what leaves the program is UTF-8.
#pragma once

#include <cstdint>
#include <cstring>
#include <source_location>
#include <span>
#include <string_view>

#include "console/limits.h"
#include "console/stop.h"
#include "console/value_fields.h"

namespace console {

// Screen
void clear_screen();
void write_text(std::string_view cp866_text);
// `value` in decimal, right-aligned with leading blanks in `width` characters;
// a longer number is written whole.
void write_int(std::int32_t value, int width);
// write_int(value, width) for each of `values` in turn (with a FieldWriter).
void write_ints(std::span<const std::int16_t> values, int width);
void write_line();

// Writes values one at a time as write_int(value, width) writes each, for a
// program that walks its own list of values: Ctrl-C is looked at before
// each row rather than before each value, and the output checked after it.
// A value of 0..99 in 8 columns is laid out in place, in the row's room in
// the output; close() hands the row written so far to the screen, and must
// come before any other operation.
class FieldWriter {
 public:
  explicit FieldWriter(int width);
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void write(std::int16_t value) {
    if (next_ == end_ || !ready_made(value)) {
      write_other(value);
      return;
    }
    lay_out(value);
  }
  void close();

 private:
  // The room of the rest of the row, if the width is that of the
  // ready-made fields.
  void open_room();
  static bool ready_made(std::int16_t value) {
    return static_cast<std::uint16_t>(value) < value_fields.size();  // a negative one is large
  }
  void lay_out(std::int16_t value) {
    std::memcpy(next_, value_fields[static_cast<std::size_t>(value)].data(), value_field_width);
    next_ += value_field_width;
  }
  // A value beyond the row's room, or with no ready-made field: the row so
  // far closed; when the fields filled it, Ctrl-C looked at and the next
  // row's room opened for the value; any other value written by write_int.
  void write_other(std::int16_t value);

  int width_;
  char* start_ = nullptr;  // of the row's room
  char* next_ = nullptr;   // where the next field goes
  char* end_ = nullptr;    // of the row's room
};

// Keyboard. The location names the statement that waits, for the run-time
// error that a bad or missing number causes.
//
// Skips empty and blank lines, takes the first word of the next line as a
// number and discards the rest of that line. Not a number, or end of input:
// run-time error 106.
std::int32_t read_int_line(std::source_location where = std::source_location::current());
// Waits for a line ended with Enter and discards it; returns at end of input too.
void read_line(std::source_location where = std::source_location::current());

// Random numbers: the generator seeded for a run that draws `count`
// values next, none where it is 0 or less (a page may answer those draws
// with values of its choice).
void randomize(int count);
// A uniformly distributed number from 0 to n - 1; n >= 1.
int random_below(int n);

// What the running program may take (see Limits).
const Limits& limits();

}  // namespace console
