// Fuzz target for the keyboard: any byte stream typed at the count prompt.
//
// The input's first byte picks how the console is attached (bit 0: the
// keyboard is a terminal, so Ctrl-D ends the input; bits 1-3: how many bytes
// one read delivers; bit 4: the output goes to a terminal); the rest is what
// arrives on standard input. Each input runs the dialogue "read_int_line,
// write the number, read_line" through the whole console once. It must end
// in one of three ways only: a number (then status 0), the run-time error
// 106, or Ctrl-C (status 255), and what it shows must be exactly what a
// reading of the keys of its own (reference_keys.h) predicts: on a pipe byte
// for byte, on a terminal the predicted pipe transcript's rows, at 80 and at
// 120 columns, under the rule of compare().
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "fuzz/fuzz_host.h"
#include "fuzz/reference_keys.h"
#include "fuzz/screen_check.h"

namespace {

using fuzz_check::check;
using fuzz_reference::CountReading;

constexpr std::string_view error_106 = "Runtime error 106 at ";

std::optional<std::int32_t> number_read;

void count_dialogue() {
  number_read = console::read_int_line();
  console::write_int(*number_read, 0);
  console::write_line();
  console::read_line();
}

// Made once: the fuzzer calls the target millions of times.
fuzz_host::ScriptedHost host;
std::vector<fuzz_check::PipeRow> pipe_rows;
std::string expected_output;
console::testing::VirtualTerminal terminal;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::size_t read_sizes[] = {1, 2, 3, 7, 16, 100, 4096, 4096};
  const bool terminal_in = (data[0] & 1) != 0;
  const std::size_t read_size = read_sizes[(data[0] >> 1) & 7];
  const bool terminal_out = (data[0] & 16) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  fuzz_reference::TypedInput typed(bytes, terminal_in);
  const CountReading count = fuzz_reference::read_count(typed);
  std::u32string expected = count.echo;
  int expected_status = 255;
  if (count.outcome == CountReading::Outcome::number) {
    const std::string digits = std::to_string(count.number);
    expected += std::u32string(digits.begin(), digits.end()) + U"\n";
    const fuzz_reference::Line final_line = typed.next_line();
    expected += final_line.echo();
    expected_status = final_line.end == fuzz_reference::LineEnd::interrupt ? 255 : 0;
  } else if (count.outcome == CountReading::Outcome::not_a_number) {
    expected += U"Runtime error 106 at ";  // and the location, taken from the output below
    expected_status = 106;
  }
  std::string expected_text = fuzz_reference::utf8_of(expected);

  host = fuzz_host::scripted(bytes, read_size, terminal_in, terminal_out);
  number_read.reset();
  const int status = fuzz_host::run(host, count_dialogue);
  check(status == expected_status, "status as the keys predict");
  if (status != 106) {
    check(number_read.has_value() == (count.outcome == CountReading::Outcome::number) &&
              (!number_read || *number_read == count.number),
          "number as the keys predict");
  } else {
    // The location is the program's own; everything else is predicted.
    const std::string_view output = host.output;
    const std::size_t at = output.rfind(error_106);
    check(at != std::string_view::npos, "the message of error 106");
    const std::string_view location = output.substr(at + error_106.size(), 10);
    check(fuzz_check::is_error_location(std::string(location) + "\n"),
          "error 106 ends with its location");
    expected_text += location;
    expected_text += '\n';
  }
  fuzz_check::wrap(expected_text, expected_output);
  if (!terminal_out) {
    check(host.output == expected_output, "pipe output as the keys predict");
    return 0;
  }
  fuzz_check::split_pipe(expected_output, pipe_rows);
  for (const int width : {80, 120}) {
    terminal.render(host.output, width);
    fuzz_check::compare(terminal, pipe_rows);
  }
  return 0;
}
