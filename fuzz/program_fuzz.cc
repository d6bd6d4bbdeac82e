// Fuzz target for the four programs, each run whole: the keys typed and the
// values drawn both come from the input.
//
// Input: a mode byte (bits 0-1: the program, shellsort, quicksort, heapsort,
// listsort; bit 2: the keyboard is a terminal; bits 3-5: the bytes one read
// delivers; bit 6: the run's limits are lowered to what the third byte says;
// bit 7: a third run on a pipe whose writes fail after 61 times the third
// byte's value in bytes),
// the number of key bytes that follow the three header bytes (255: all the
// rest), the limits byte, the keys, then the values to draw.
//
// Each input runs the program twice, with output to a pipe and to a
// terminal. Checked, with a reading of the keys of its own
// (reference_keys.h): the exit status; the dialogue of the count as typed;
// the values shown before sorting are those drawn, and after sorting the same
// in the order the program promises; every counter figure is a number; each
// working list of listsort holds the values of the list before it, with
// runs sorted as far as the passes have come; the terminal shows the pipe's
// rows at 80 and at 120 columns; only CP866 characters, in UTF-8, and no row
// over 80 columns. Where the writes fail, the run ends with 101 and what got
// out is the start of what the pipe showed, unless all of that fitted.
//
// listsort takes up to 32,767 values, and one of that size runs for a
// second: inputs whose listsort count is above 300 are refused.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "fuzz/reference_keys.h"
#include "fuzz/screen_check.h"
#include "heapsort/flow.h"
#include "listsort/flow.h"
#include "quicksort/flow.h"
#include "shellsort/flow.h"

namespace {

using fuzz_check::check;
using fuzz_reference::CountReading;
using fuzz_reference::LineEnd;

constexpr int longest_list_fuzzed = 300;

enum class Kind { shellsort, quicksort, heapsort, listsort };

struct Program {
  Kind kind;
  void (*run)();
  std::string_view prompt;  // UTF-8, as shown
};

constexpr std::array<Program, 4> programs = {{
    {Kind::shellsort, shellsort::run, "       Вводите колличество эллемнетов вмассиве:   "},
    {Kind::quicksort, quicksort::run, "Введите количество элементов в массиве:  "},
    {Kind::heapsort, heapsort::run, "       Вводите колличество эллемнетов вмассиве:   "},
    {Kind::listsort, listsort::run, "                    Введите количество элементов в массиве= "},
}};

constexpr std::string_view unsorted_title = "Несортированный массив";
constexpr std::string_view sorted_title = "Отсортированный массив";

// Reads an unwrapped pipe transcript from the start, a part at a time.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::string_view rest() const { return text_.substr(pos_); }
  void expect(std::string_view literal, const char* what) {
    check(rest().substr(0, literal.size()) == literal, what);
    pos_ += literal.size();
  }
  // A title: blanks, then the title itself.
  void title(std::string_view words, const char* what) {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    expect(words, what);
  }
  // `count` values, each right-aligned in a field of 8 columns.
  std::vector<int> values(std::size_t count, int lowest) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view field = rest().substr(0, 8);
      check(field.size() == 8, "a value's field of 8 columns");
      std::size_t digits_at = field.find_first_not_of(' ');
      check(digits_at >= 6 && digits_at < 8, "a value of one or two digits, right-aligned");
      int value = 0;
      for (std::size_t d = digits_at; d < 8; ++d) {
        check(field[d] >= '0' && field[d] <= '9', "a value in digits");
        value = value * 10 + (field[d] - '0');
      }
      check(value >= lowest && value <= 99 && (digits_at == 7 || value >= 10),
            "a value in the range drawn");
      shown.push_back(value);
      pos_ += 8;
    }
    return shown;
  }
  // A counter figure: digits, with no leading zero, within int32.
  void figure() {
    const std::size_t start = pos_;
    std::int64_t value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && value < 1 << 30) {
      value = value * 10 + (text_[pos_++] - '0');
    }
    check(pos_ > start, "a counter figure in digits");
    check(text_[start] != '0' || pos_ == start + 1, "a counter figure without leading zeros");
    check(value <= INT32_MAX, "a counter figure within int32");
  }
  // Where a run-time error stopped the program: nothing is left but the line
  // end that puts the error message on a row of its own.
  bool stopped_here() const {
    if (rest().empty()) return column() == 0;
    return rest() == "\n" && column() != 0;
  }

 private:
  int column() const {
    const std::size_t line_start = text_.rfind('\n', pos_ == 0 ? 0 : pos_ - 1);
    std::size_t at = line_start == std::string_view::npos ? 0 : line_start + 1;
    int characters = 0;
    for (; at < pos_; ++at) characters += (static_cast<unsigned char>(text_[at]) & 0xC0) != 0x80;
    return characters % fuzz_check::console_width;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

std::vector<int> sorted(std::vector<int> values, bool descending) {
  std::sort(values.begin(), values.end());
  if (descending) std::reverse(values.begin(), values.end());
  return values;
}

bool same_values(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// Runs of `run` values, from the start, are each in non-descending order.
bool runs_sorted(const std::vector<int>& values, std::size_t run) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (i % run != 0 && values[i - 1] > values[i]) return false;
  }
  return true;
}

struct Expectation {
  std::vector<int> drawn;  // the values the host gave, in order
  bool stop_allowed;       // a run-time error in the middle may end the run
};

// The body of an array program after its count dialogue.
void check_array_program(Kind kind, Reader& in, const Expectation& expected) {
  const bool descending = kind == Kind::heapsort;
  in.expect("\n", "a line end after the count");
  in.title(unsorted_title, "the title of the values drawn");
  in.expect(kind == Kind::quicksort ? "\n" : "\n\n", "the title's line end");
  const std::vector<int> before = in.values(expected.drawn.size(), 0);
  check(before == expected.drawn, "the values shown are those drawn, in order");
  if (expected.stop_allowed && in.stopped_here()) return;
  if (kind == Kind::heapsort) {
    in.expect("\nC=  ", "the counter line");
    in.figure();
    in.expect("; M=  ", "the counter line");
    in.figure();
    in.expect("\n\n", "the counter line's end and an empty row");
  } else {
    in.expect(kind == Kind::quicksort ? "\n" : "\n\n", "a line end after the values");
  }
  in.title(sorted_title, "the title of the sorted values");
  in.expect(kind == Kind::quicksort ? "\n" : "\n\n", "the title's line end");
  const std::vector<int> after = in.values(expected.drawn.size(), 0);
  check(after == sorted(before, descending), "the sorted values are those shown before, in order");
  switch (kind) {
    case Kind::shellsort:
      in.expect(" Несортированный массив - С= ", "the first report");
      in.figure();
      in.expect(";      М=  ", "the first report");
      in.figure();
      in.expect("\n Отсортированный массив - С= ", "the second report");
      in.figure();
      in.expect(";      М = ", "the second report");
      in.figure();
      in.expect("\n", "the end of the reports");
      break;
    case Kind::quicksort:
      in.expect("Несортированный массив - C=  ", "the first report");
      in.figure();
      in.expect("  M=   ", "the first report");
      in.figure();
      if (expected.stop_allowed && in.stopped_here()) return;
      in.expect("\nСортированный массив -   C=  ", "the second report");
      in.figure();
      in.expect("  M=   ", "the second report");
      in.figure();
      break;
    case Kind::heapsort:
      in.expect("C=  ", "the counter line");
      in.figure();
      in.expect("; M=  ", "the counter line");
      in.figure();
      in.expect("\n", "the counter line's end");
      break;
    case Kind::listsort:
      break;
  }
  check(in.rest().empty(), "nothing more before the final wait");
}

// listsort after its count dialogue: the list drawn, both working lists after
// the split and after every pass, and the sorted list.
void check_listsort(Reader& in, const Expectation& expected) {
  if (expected.stop_allowed && in.stopped_here()) return;
  std::vector<int> before = in.values(expected.drawn.size(), 10);
  std::vector<int> drawn = expected.drawn;
  for (int& value : drawn) value += 10;
  check(before == drawn, "the values shown are those drawn, in order");
  in.expect("\n", "a line end after the list drawn");
  const std::size_t n = before.size();
  // After the split runs of 1 are sorted, after the pass with run length k
  // runs of 2k; a pass is made for every k with 2k <= n.
  std::vector<int> previous = before;
  for (std::size_t sorted_run = 1;; sorted_run *= 2) {
    if (expected.stop_allowed && in.stopped_here()) return;
    const std::size_t first_length = sorted_run == 1 ? (n + 1) / 2 : 0;
    std::vector<int> first;
    std::vector<int> second;
    if (sorted_run == 1) {
      first = in.values(first_length, 10);
      in.expect("\n", "the end of the first working list");
      second = in.values(n - first_length, 10);
      for (std::size_t i = 0; i < n; ++i) {
        check((i % 2 == 0 ? first[i / 2] : second[i / 2]) == before[i],
              "the split deals the values alternately");
      }
    } else {
      // The lengths are the program's; the values are checked below.
      const std::string_view rest = in.rest();
      const std::size_t first_end = rest.find('\n');
      check(first_end != std::string_view::npos && first_end % 8 == 0 && first_end <= 8 * n,
            "a working list of whole fields");
      first = in.values(first_end / 8, 10);
      in.expect("\n", "the end of the first working list");
      second = in.values(n - first.size(), 10);
    }
    in.expect("\n\n", "the end of the second working list and an empty row");
    std::vector<int> both = first;
    both.insert(both.end(), second.begin(), second.end());
    check(same_values(both, previous), "the working lists hold the values of the lists before");
    check(runs_sorted(first, sorted_run) && runs_sorted(second, sorted_run),
          "each pass sorts runs twice as long");
    previous = both;
    if (2 * sorted_run > n) break;
  }
  if (expected.stop_allowed && in.stopped_here()) return;
  const std::vector<int> after = in.values(n, 10);
  check(after == sorted(before, false), "the sorted list holds the values drawn, in order");
  check(in.rest().empty(), "nothing more before the final wait");
}

// Takes the run-time error `code` off the end of the unwrapped transcript;
// `output` is the transcript as written, where the message stands on a row
// of its own.
std::string_view without_error(std::string_view text, std::string_view output, int code) {
  const std::size_t row = output.rfind("Runtime error ");
  check(row == 0 || (row != std::string_view::npos && output[row - 1] == '\n'),
        "a run-time error on a row of its own");
  const std::string message = "Runtime error " + std::to_string(code) + " at ";
  constexpr std::size_t location_length = 11;
  check(text.size() >= message.size() + location_length, "a run-time error message");
  const std::size_t at = text.size() - location_length - message.size();
  check(text.substr(at, message.size()) == message &&
            fuzz_check::is_error_location(text.substr(at + message.size())),
        "a run-time error message at the end");
  return text.substr(0, at);
}

// Made once: the fuzzer calls the target millions of times.
fuzz_host::ScriptedHost host;
std::vector<fuzz_check::PipeRow> pipe_rows;
std::string unwrapped;
std::string piped;
console::testing::VirtualTerminal terminal;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return -1;
  static constexpr std::size_t read_sizes[] = {1, 2, 3, 7, 16, 100, 4096, 4096};
  const Program& program = programs[data[0] & 3];
  const bool terminal_in = (data[0] & 4) != 0;
  const std::size_t read_size = read_sizes[(data[0] >> 3) & 7];
  const bool lowered = (data[0] & 64) != 0;
  console::Limits limits;
  if (lowered) {
    limits.cells = 2 + std::size_t{data[2]} * 4;
    limits.activations = 1 + data[2] / 4;
  }
  const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t key_count =
      data[1] == 255 ? rest.size() : std::min<std::size_t>(data[1], rest.size());
  const std::string_view keys = rest.substr(0, key_count);
  const std::string_view values = rest.substr(key_count);

  fuzz_reference::TypedInput typed(keys, terminal_in);
  const CountReading count = fuzz_reference::read_count(typed);
  const bool listsort = program.kind == Kind::listsort;
  const auto count16 = static_cast<std::int16_t>(count.number);
  if (listsort && count.outcome == CountReading::Outcome::number && count16 > longest_list_fuzzed) {
    return -1;
  }
  const fuzz_reference::Line final_line = typed.next_line();

  host = fuzz_host::scripted(keys, read_size, terminal_in, false, values);
  const int status = fuzz_host::run(host, program.run, limits);
  check(status == 0 || status == 106 || status == 202 || status == 203 || status == 255,
        "an exit status that the programs give");
  fuzz_check::split_pipe(host.output, pipe_rows);
  fuzz_check::unwrap(pipe_rows, unwrapped);
  const std::string dialogue = std::string(program.prompt) + fuzz_reference::utf8_of(count.echo);

  switch (count.outcome) {
    case CountReading::Outcome::interrupt:
      check(status == 255, "Ctrl-C in the count stops with 255");
      check(unwrapped == dialogue, "the count dialogue as typed, then ^C");
      break;
    case CountReading::Outcome::not_a_number: {
      check(status == 106, "a count that is no number stops with 106");
      const std::string_view before = without_error(unwrapped, host.output, 106);
      // The message takes a row of its own when the cursor is within one.
      const std::size_t row_start = dialogue.rfind('\n') + 1;  // 0 when there is none
      std::size_t columns = 0;
      for (std::size_t i = row_start; i < dialogue.size(); ++i) {
        columns += (static_cast<unsigned char>(dialogue[i]) & 0xC0) != 0x80;
      }
      check(before == (columns % fuzz_check::console_width == 0 ? dialogue : dialogue + "\n"),
            "the count dialogue as typed");
      break;
    }
    case CountReading::Outcome::number: {
      const bool stopped = status == 202 || status == 203;
      check(!stopped || (lowered && status == (listsort ? 203 : 202) &&
                         (listsort || program.kind == Kind::quicksort)),
            "a stop for a limit only where the limit is lowered and the program has one");
      check(stopped || status == (final_line.end == LineEnd::interrupt ? 255 : 0),
            "the final wait ends with 0, or 255 on Ctrl-C");
      // The line typed at the final wait ends the transcript; a figure may
      // stand right before it.
      const std::string final_echo = fuzz_reference::utf8_of(final_line.echo());
      std::string_view text = unwrapped;
      if (stopped) {
        text = without_error(text, host.output, status);
      } else {
        check(text.ends_with(final_echo), "the final wait's line as typed");
        text.remove_suffix(final_echo.size());
      }
      Reader in(text);
      in.expect(dialogue, "the count dialogue as typed");
      const int shown = listsort ? std::max<int>(count16, 1) : std::clamp<int>(count16, 0, 500);
      const Expectation expected{host.drawn, stopped};
      check(stopped || static_cast<int>(host.drawn.size()) == shown, "a value drawn for each");
      check(host.seeded_before_first_draw, "the generator is seeded before the first draw");
      for (const int below : host.random_limits) {
        check(below == (listsort ? 90 : 100), "values drawn from the program's range");
      }
      if (listsort) {
        check_listsort(in, expected);
      } else {
        check_array_program(program.kind, in, expected);
      }
      break;
    }
  }

  piped = host.output;
  host = fuzz_host::scripted(keys, read_size, terminal_in, true, values);
  check(fuzz_host::run(host, program.run, limits) == status, "a terminal ends as a pipe does");
  fuzz_check::split_pipe(piped, pipe_rows);
  for (const int width : {80, 120}) {
    terminal.render(host.output, width);
    fuzz_check::compare(terminal, pipe_rows);
  }

  if ((data[0] & 128) != 0) {
    host = fuzz_host::scripted(keys, read_size, terminal_in, false, values);
    host.fail_write_at = std::size_t{data[2]} * 61;
    const int cut_status = fuzz_host::run(host, program.run, limits);
    if (host.fail_write_at < piped.size()) {
      check(cut_status == 101, "a failed write ends with 101");
      check(host.output == std::string_view(piped).substr(0, host.fail_write_at),
            "a failed write leaves what got out before it");
    } else {
      check(cut_status == status && host.output == piped,
            "writes that did not fail change nothing");
    }
  }
  return 0;
}
