// Fuzz target for every program that the build declares, each run whole:
// the keys typed and the values drawn both come from the input.
//
// Input: the program byte (the declared programs in their order, counted
// round: a program added later takes the next number and leaves the
// others' inputs as they were), a mode byte (bit 0: the keyboard is a
// terminal; bits 1-3: the bytes one read delivers; bit 4: the run's limits
// are lowered to what the limits byte says; bit 5: a third run on a pipe
// whose writes fail after 61 times the limits byte's value in bytes; bit 6:
// the sorts of the first run are watched, step by step, where they sort at
// most 100 values), the
// number of key bytes that follow the four header bytes (255: all the
// rest), the limits byte, the keys, then the values to draw.
//
// Each input runs the program twice, with output to a pipe and to a
// terminal. Checked, with a reading of the keys of its own
// (reference_keys.h): the exit status; the transcript against the dialogue
// that the program declares, with the count as typed; the values shown
// before sorting are those drawn, and after sorting the same in the order
// the program declares; every counter figure is a number; each working
// list of the list program holds the values of the list before it, with
// runs sorted as far as the passes have come; the terminal shows the pipe's
// rows at 80 and at 120 columns; only CP866 characters, in UTF-8, and no row
// over 80 columns. Where the writes fail, the run ends with 101 and what got
// out is the start of what the pipe showed, unless all of that fitted. A
// watched run's steps replayed sort its values.
//
// The list program takes up to 32,767 values, and one of that size runs for
// a second: inputs that would show more than 500 values are refused.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/watch.h"
#include "declared_programs.h"
#include "fuzz/fuzz_host.h"
#include "fuzz/reference_keys.h"
#include "fuzz/screen_check.h"

namespace {

using fuzz_check::check;
using fuzz_reference::CountReading;
using fuzz_reference::LineEnd;

constexpr int most_values_fuzzed = 500;
constexpr int most_values_watched = 100;

using declared::Kind;
using declared::Program;

// Reads an unwrapped pipe transcript from the start, a part at a time.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::string_view rest() const { return text_.substr(pos_); }
  void expect(std::string_view literal, const char* what) {
    check(rest().substr(0, literal.size()) == literal, what);
    pos_ += literal.size();
  }
  // `count` values, each right-aligned in a field of 8 columns.
  std::vector<int> values(std::size_t count, const Program& program) {
    std::vector<int> shown;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view field = rest().substr(0, 8);
      check(field.size() == 8, "a value's field of 8 columns");
      std::size_t digits_at = field.find_first_not_of(' ');
      check(digits_at < 8, "a value right-aligned in its field");
      int value = 0;
      for (std::size_t d = digits_at; d < 8; ++d) {
        check(field[d] >= '0' && field[d] <= '9', "a value in digits");
        value = value * 10 + (field[d] - '0');
      }
      check(value >= program.lowest && value <= program.highest, "a value in the range drawn");
      check(digits_at == 7 || field[digits_at] != '0', "a value without leading zeros");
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
  const Program& program;
  std::vector<int> drawn;  // the values shown for those the host gave, in order
  bool stop_allowed;       // a run-time error in the middle may end the run
};

// The working lists of the list program's split and of every pass, after
// the list drawn, `before`: each list, a line end, the other list, an
// empty row.
bool check_passes(Reader& in, const Expectation& expected, const std::vector<int>& before) {
  const std::size_t n = before.size();
  // After the split runs of 1 are sorted, after the pass with run length k
  // runs of 2k; a pass is made for every k with 2k <= n.
  std::vector<int> previous = before;
  for (std::size_t sorted_run = 1;; sorted_run *= 2) {
    if (expected.stop_allowed && in.stopped_here()) return false;
    std::vector<int> first;
    std::vector<int> second;
    if (sorted_run == 1) {
      first = in.values((n + 1) / 2, expected.program);
      in.expect("\n", "the end of the first working list");
      second = in.values(n - first.size(), expected.program);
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
      first = in.values(first_end / 8, expected.program);
      in.expect("\n", "the end of the first working list");
      second = in.values(n - first.size(), expected.program);
    }
    in.expect("\n\n", "the end of the second working list and an empty row");
    std::vector<int> both = first;
    both.insert(both.end(), second.begin(), second.end());
    check(same_values(both, previous), "the working lists hold the values of the lists before");
    check(runs_sorted(first, sorted_run) && runs_sorted(second, sorted_run),
          "each pass sorts runs twice as long");
    previous = both;
    if (2 * sorted_run > n) return true;
  }
}

// The transcript after the count's dialogue, part by part as the program's
// declared dialogue has it: its texts as they stand, its marks as they say.
// Where a run-time error may stop the program, it may stop before any part.
void check_dialogue(Reader& in, const Expectation& expected) {
  const Program& program = expected.program;
  std::string_view rest = program.dialogue.substr(program.dialogue.find("{typed}") + 7);
  std::vector<int> before;
  while (!rest.empty()) {
    if (expected.stop_allowed && in.stopped_here()) return;
    const std::size_t mark_at = rest.find('{');
    if (mark_at != 0) {
      const std::string_view text = rest.substr(0, mark_at);
      in.expect(text, "a text of the declared dialogue");
      rest.remove_prefix(text.size());
      continue;
    }
    const std::size_t mark_end = rest.find('}');
    check(mark_end != std::string_view::npos, "a mark of the declared dialogue");
    const std::string_view mark = rest.substr(0, mark_end + 1);
    rest.remove_prefix(mark.size());
    if (mark == "{unsorted}") {
      before = in.values(expected.drawn.size(), program);
      check(before == expected.drawn, "the values shown are those drawn, in order");
    } else if (mark == "{sorted}") {
      const std::vector<int> after = in.values(before.size(), program);
      check(after == sorted(before, program.order == declared::Order::descending),
            "the sorted values are those shown before, in the declared order");
    } else if (mark == "{c1}" || mark == "{m1}" || mark == "{c2}" || mark == "{m2}") {
      in.figure();
    } else if (mark == "{passes}") {
      if (!check_passes(in, expected, before)) return;
    } else {
      check(mark == "{wait}", "a mark that the dialogue may hold");
      check(in.rest().empty(), "nothing more before the final wait");
      return;
    }
  }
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

// A watched run's steps: the array program's writes, replayed on the values
// that its sorts began on, leave them in the program's order; the list
// program's copies make the sorted list last.
void check_watched_steps(const Program& program, const std::vector<int>& drawn) {
  check(host.watched_values.size() == 1, "one watch of the run's sorts");
  std::vector<int> values(host.watched_values[0].begin(), host.watched_values[0].end());
  check(values == drawn || (program.kind == Kind::list && drawn.empty()),
        "a watch begins on the values drawn");
  std::vector<int> sorted = drawn;
  std::ranges::sort(sorted);
  if (program.order == declared::Order::descending) std::ranges::reverse(sorted);
  if (program.kind == Kind::array) {
    for (const console::WatchedStep& step : host.steps) {
      if (step.access != console::WatchedStep::write) continue;
      const int index = step.list_or_index;
      check(index <= static_cast<int>(values.size()), "no write above the values");
      if (index >= 1) values[static_cast<std::size_t>(index - 1)] = step.value;
    }
    check(values == sorted, "the steps' writes sort the values");
  } else {
    std::map<std::int32_t, std::vector<int>> lists;  // by number: the last made is the sorted one
    for (const console::WatchedStep& step : host.steps) {
      if (step.access != console::WatchedStep::copy) continue;
      std::vector<int>& onto = lists[step.list_or_index];
      check(step.position == static_cast<std::int32_t>(onto.size()) + 1,
            "each copy onto the next position of its list");
      onto.push_back(step.value);
    }
    check(lists.empty() || lists.rbegin()->second == sorted,
          "the last list made is the sorted list");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return -1;
  static constexpr std::size_t read_sizes[] = {1, 2, 3, 7, 16, 100, 4096, 4096};
  const Program& program = declared::programs[data[0] % std::size(declared::programs)];
  const std::uint8_t mode = data[1];
  const bool terminal_in = (mode & 1) != 0;
  const std::size_t read_size = read_sizes[(mode >> 1) & 7];
  const bool lowered = (mode & 16) != 0;
  console::Limits limits;
  if (lowered) {
    limits.cells = 2 + std::size_t{data[3]} * 4;
    limits.activations = 1 + data[3] / 4;
  }
  const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t key_count =
      data[2] == 255 ? rest.size() : std::min<std::size_t>(data[2], rest.size());
  const std::string_view keys = rest.substr(0, key_count);
  const std::string_view values = rest.substr(key_count);

  fuzz_reference::TypedInput typed(keys, terminal_in);
  const CountReading count = fuzz_reference::read_count(typed);
  const bool list = program.kind == Kind::list;
  const auto count16 = static_cast<std::int16_t>(count.number);
  // The values a count shows: the list program shows one at least.
  const int shown = std::clamp<int>(count16, list ? 1 : 0, program.most);
  if (count.outcome == CountReading::Outcome::number && shown > most_values_fuzzed) return -1;
  const fuzz_reference::Line final_line = typed.next_line();

  host = fuzz_host::scripted(keys, read_size, terminal_in, false, values);
  // Every check below holds as unwatched. A watch records every step, and
  // 500 values make a million: the runs watched are those of at most
  // most_values_watched values, which still fill several of the watch's
  // batches of steps.
  host.watching = (mode & 64) != 0 && shown <= most_values_watched;
  const int status = fuzz_host::run(host, program.run, limits);
  check(!host.watching || status != 0 || shown < 2 || !host.steps.empty(),
        "a watched sort's steps");
  const bool limit_stop = program.limit_stop != 0 && status == program.limit_stop;
  check(status == 0 || status == 106 || status == 255 || limit_stop,
        "an exit status that the program gives");
  fuzz_check::split_pipe(host.output, pipe_rows);
  fuzz_check::unwrap(pipe_rows, unwrapped);
  const std::string dialogue = std::string(program.prompt()) + fuzz_reference::utf8_of(count.echo);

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
      const bool stopped = limit_stop;
      check(!stopped || lowered, "a stop for a limit only where the limit is lowered");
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
      std::vector<int> drawn = host.drawn;
      for (int& value : drawn) value += program.lowest;
      const Expectation expected{program, drawn, stopped};
      check(stopped || static_cast<int>(host.drawn.size()) == shown, "a value drawn for each");
      check(host.seeded_before_first_draw, "the generator is seeded before the first draw");
      check(host.draws_told.size() == 1 &&
                (stopped || std::max(host.draws_told[0], 0) == static_cast<int>(host.drawn.size())),
            "the generator is told the count of the values drawn");
      for (const int below : host.random_limits) {
        check(below == program.highest - program.lowest + 1,
              "values drawn from the program's range");
      }
      check_dialogue(in, expected);
      if (host.watching && !stopped) check_watched_steps(program, drawn);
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

  if ((mode & 32) != 0) {
    host = fuzz_host::scripted(keys, read_size, terminal_in, false, values);
    host.fail_write_at = std::size_t{data[3]} * 61;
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
