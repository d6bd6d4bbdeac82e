#include "console/console.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "console/line_editor.h"
#include "console/number.h"

namespace console {

namespace {

// UTF-8 form of every CP866 byte, built at compile time.
struct Utf8Char {
  std::array<char, 3> bytes;
  unsigned char length;
};

constexpr std::array<Utf8Char, 256> make_utf8_table() {
  std::array<Utf8Char, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char32_t cp = cp866_to_unicode(static_cast<unsigned char>(byte));
    Utf8Char& out = table[byte];
    if (cp < 0x80) {
      out = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      out = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      out = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))},
             3};
    }
  }
  return table;
}
constexpr std::array<Utf8Char, 256> utf8_of = make_utf8_table();

// Output waiting in the buffer goes out when the buffer is full.
constexpr std::size_t output_capacity = std::size_t{64} * 1024;

struct ConsoleState {
  Host* host = nullptr;
  const volatile std::sig_atomic_t* interrupted = nullptr;  // the host's Ctrl-C flag
  bool terminal_out = false;  // escape sequences and immediate echo allowed
  bool terminal_in = false;   // Ctrl-D ends the input
  int column = 0;             // of the cursor, 0..screen_width-1
  std::unique_ptr<char[]> output = std::make_unique<char[]>(output_capacity);
  std::size_t output_used = 0;  // bytes of UTF-8 in `output`, not yet written

  std::vector<char> input = std::vector<char>(4096);
  std::size_t input_pos = 0;
  std::size_t input_len = 0;
  bool input_ended = false;
  KeyDecoder decoder;
  std::vector<Key> keys;  // decoded, not yet given to the editor
  std::size_t keys_pos = 0;
  LineEditor editor;  // the line being typed
};

ConsoleState state;

// The one way out of the program.
[[noreturn]] void end_program(int status) {
  state.host->exit(status);
  std::abort();  // a host's exit never returns
}

// A failed write cannot be reported on the output that failed: the program
// only ends, with status 101.
[[gnu::noinline]] void flush() {
  if (state.output_used == 0) return;
  const bool written = state.host->write({state.output.get(), state.output_used});
  state.output_used = 0;
  if (!written) end_program(101);
}

// Room for `size` more bytes at the end of the output; whatever is written
// there counts once output_used is moved past it.
char* output_room(std::size_t size) {
  if (state.output_used + size > output_capacity) flush();
  return state.output.get() + state.output_used;
}

void emit(std::string_view bytes) {
  std::memcpy(output_room(bytes.size()), bytes.data(), bytes.size());
  state.output_used += bytes.size();
}

[[gnu::noinline]] void line_end() {
  emit(state.terminal_out ? "\r\n" : "\n");
  state.column = 0;
  if (state.terminal_out) flush();
}

// Every character written passes here: the one place that knows the
// 80-column wrap. Text goes out a row's remainder at a time, as UTF-8.
void put_text(std::string_view text) {
  while (!text.empty()) {
    const std::string_view part =
        text.substr(0, static_cast<std::size_t>(screen_width - state.column));
    char* out = output_room(part.size() * 3);
    for (const char ch : part) {
      const Utf8Char& utf8 = utf8_of[static_cast<unsigned char>(ch)];
      out = std::copy_n(utf8.bytes.data(), utf8.length, out);
    }
    state.output_used = static_cast<std::size_t>(out - state.output.get());
    state.column += static_cast<int>(part.size());
    if (state.column == screen_width) line_end();
    text.remove_prefix(part.size());
  }
}

void put(char ch) {
  put_text({&ch, 1});
}

// A kept tab shows as one blank.
void echo_char(char ch) {
  put(ch == '\t' ? ' ' : ch);
}

// Removes the last echoed character from a terminal. When that character
// filled the last column, the cursor already stands on the next row.
void echo_erase() {
  if (state.column > 0) {
    emit("\b \b");
    --state.column;
  } else {
    static_assert(screen_width == 80, "the sequence below names the last column");
    emit("\x1b[A\x1b[80G \x1b[80G");  // up a row, to the last column
    state.column = screen_width - 1;
  }
}

// On a terminal the echo follows each key. In a pipe the line is echoed when
// it ends, as finally edited, so that the transcript reads like the screen.
void echo_deferred_line() {
  if (state.terminal_out) return;
  for (char ch : state.editor.kept) echo_char(ch);
}

[[noreturn]] void stop_on_interrupt() {
  echo_deferred_line();
  put_text("^C");
  line_end();
  flush();
  end_program(255);
}

void check_interrupt() {
  if (*state.interrupted) stop_on_interrupt();
}

// The same stop always gives the same location: a code for the source file
// and the line within it.
std::string location_text(const std::source_location& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
  }
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const unsigned segment = (hash >> 16) ^ (hash & 0xFFFF);
  const unsigned offset = where.line() & 0xFFFF;
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

// Brings more input into the buffer; false at end of input.
bool fill_input(const std::source_location& where) {
  if (state.input_ended) return false;
  flush();  // everything is out before the program waits
  for (;;) {
    check_interrupt();
    const Host::ReadResult result = state.host->read(state.input.data(), state.input.size());
    switch (result.status) {
      case Host::ReadStatus::data:
        state.input_pos = 0;
        state.input_len = result.count;
        return true;
      case Host::ReadStatus::end:
        state.input_ended = true;
        return false;
      case Host::ReadStatus::interrupted:
        continue;
      case Host::ReadStatus::failed:
        run_time_error(100, where);
    }
  }
}

// The next key, or none at end of input.
bool next_key(Key& key, const std::source_location& where) {
  const auto push = [](Key k) { state.keys.push_back(k); };
  while (state.keys_pos == state.keys.size()) {
    state.keys.clear();
    state.keys_pos = 0;
    if (state.input_pos == state.input_len && !fill_input(where)) {
      state.decoder.finish(push);
      if (state.keys.empty()) return false;
      break;
    }
    state.decoder.feed(static_cast<unsigned char>(state.input[state.input_pos++]), push);
  }
  key = state.keys[state.keys_pos++];
  return true;
}

// Reads one line through the editor, with its echo. False when the input
// ended before anything was typed on the line; input that ends within a line
// ends that line as Enter would.
bool read_edited_line(std::string& line, const std::source_location& where) {
  state.editor = LineEditor{};
  Key key;
  for (;;) {
    if (!next_key(key, where)) {
      if (state.editor.kept.empty()) return false;
      key = Key{KeyKind::enter};
    }
    switch (state.editor.apply(key, state.terminal_in)) {
      case Edit::none:
        break;
      case Edit::kept:
        if (state.terminal_out) echo_char(state.editor.kept.back());
        break;
      case Edit::erased:
        if (state.terminal_out) echo_erase();
        break;
      case Edit::line_ended:
        echo_deferred_line();
        line_end();
        line = std::move(state.editor.kept);
        state.editor = LineEditor{};
        return true;
      case Edit::input_ended:
        state.input_ended = true;
        return false;
      case Edit::interrupted:
        stop_on_interrupt();
    }
  }
}

}  // namespace

void clear_screen() {
  check_interrupt();
  if (!state.terminal_out) return;
  emit("\x1b[H\x1b[2J");
  state.column = 0;
}

void write_text(std::string_view cp866_text) {
  check_interrupt();
  put_text(cp866_text);
}

namespace {

// The last two columns of a right-aligned 0..99: " 0" to " 9", then "10" to "99".
constexpr auto last_two_columns = [] {
  std::array<std::array<char, 2>, 100> columns{};
  for (int value = 0; value < 100; ++value) {
    columns[static_cast<std::size_t>(value)] = {
        value < 10 ? ' ' : static_cast<char>('0' + value / 10),
        static_cast<char>('0' + value % 10)};
  }
  return columns;
}();

// Any value in any width, through the cursor model.
[[gnu::noinline]] void write_any_int(std::int32_t value, int width) {
  char digits[12];
  const auto length = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
  for (auto pad = width - length; pad > 0; --pad) put(' ');
  put_text({digits, static_cast<std::size_t>(length)});
}

}  // namespace

void write_int(std::int32_t value, int width) {
  check_interrupt();
  // The common case, a value of 0..99 in a field of up to 16 that fits the
  // row, is laid out in place, in few enough steps to be inlined into the
  // caller's loop: listsort writes half a million of them.
  const bool fits = value >= 0 && value < 100 && width >= 2 && width <= 16 &&
                    width <= screen_width - state.column;
  if (!fits) {
    write_any_int(value, width);
    return;
  }
  constexpr char blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                               ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  char* const out = output_room(sizeof blanks);
  std::memcpy(out, blanks, sizeof blanks);
  std::memcpy(out + width - 2, last_two_columns[static_cast<std::size_t>(value)].data(), 2);
  state.output_used += static_cast<std::size_t>(width);
  state.column += width;
  if (state.column == screen_width) line_end();
}

void write_line() {
  check_interrupt();
  line_end();
}

std::int32_t read_int_line(std::source_location where) {
  std::string line;
  for (;;) {
    check_interrupt();
    if (!read_edited_line(line, where)) run_time_error(106, where);
    const std::string_view word = first_word(line);
    if (word.empty()) continue;  // an empty or blank line: wait for another
    const auto value = parse_int(word);
    if (!value) run_time_error(106, where);
    return *value;
  }
}

void read_line(std::source_location where) {
  check_interrupt();
  std::string line;
  read_edited_line(line, where);
}

void randomize() {
  state.host->seed_random();
}

int random_below(int n) {
  return state.host->random_below(n);
}

void run_time_error(int code, std::source_location where) {
  // The message stands on a row of its own, whole, so that it reads (and
  // greps) as one line even when the program stopped within a row.
  echo_deferred_line();
  if (state.column != 0) line_end();
  char number[4];
  std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(code) % 1000u);
  put_text("Runtime error ");
  put_text(number);
  put_text(" at ");
  put_text(location_text(where));
  put_text(".");
  line_end();
  flush();
  end_program(code);
}

void run_program(Host& host, void (*flow)()) {
  state = ConsoleState{};
  state.host = &host;
  state.interrupted = &host.interrupt_flag();
  state.terminal_out = host.output_is_terminal();
  state.terminal_in = host.input_is_terminal();
  flow();
  flush();
  end_program(0);
}

}  // namespace console
