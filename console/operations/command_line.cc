// The answers of the command line: the usage, the version, the refusal.
#include "console/command_line.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/system_host.h"

namespace console {

namespace {

#if defined(_WIN32)
constexpr bool on_windows = true;
#else
constexpr bool on_windows = false;
#endif

// Writes `text` and ends with `status`, or with 101 when it could not be
// written, as a failed write ends a dialogue.
[[noreturn]] void end_with(std::FILE* stream, const std::string& text, int status) {
  // A successful fputs may only have filled the stream's buffer, so a full disk or a closed pipe
  // can show up first in the fflush; both must succeed.
  const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
  std::exit(written ? status : 101);
}

std::string usage(const ProgramInfo& info) {
  const std::string name(info.name);
  // The parentheses matter: + binds tighter than ?:, so without them the whole joined text would
  // become the condition.
  std::string text = "Usage: " + name + " [--seed S]\n       " + name +
                     (on_windows ? " [/? | --help | --version]\n" : " [--help | --version]\n");
  text += name + " - " + std::string(info.summary) + ".\n";
  text +=
      "Started without arguments, it asks how many random values to generate and\n"
      "shows them before and after sorting; the dialogue is in Russian.\n";
  text += "  --seed S   draw the values that the seed S gives (0 to 18446744073709551615),\n";
  text += "             the same on every platform and in the web page's ?seed=S\n";
  text += "  --help     show this and end\n";
  text += "  --version  show the version and end\n";
  text += on_windows
              ? "The manual is " + name + ".txt, beside " + name + ".exe.\n"
              : "The manual tells the dialogue, its keys and its exit statuses: man " + name + "\n";
  return text;
}

}  // namespace

// Only argv[1] selects the answer. The branches need no else, since end_with never returns.
void answer_command_line(int argc, const char* const* argv, const ProgramInfo& info) {
  // Also covers an argc of 0; past this point argv[1] is a real string.
  if (argc < 2) return;
  const std::string argument = argv[1];
  const std::string name(info.name);
  // With the number missing or an argument too many, --seed falls through to the refusal at the
  // end.
  if (argument == "--seed" && argc == 3) {
    const std::string_view seed = argv[2];
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    // from_chars stops at the first character that doesn't fit and reports no error: "12x" gives
    // 12 with `end` at the x, so `end` is compared too. A sign or a leading blank fails at once,
    // and 18446744073709551616 is out of range.
    if (seed.empty() || error != std::errc{} || end != seed.data() + seed.size()) {
      end_with(stderr,
               name + ": the seed '" + std::string(seed) +
                   "' is no whole number from 0 to 18446744073709551615 (try " + name +
                   " --help)\n",
               2);
    }
    system_host().seed_with(value);
    return;
  }
  // Elsewhere than on Windows, /? goes on to the refusal.
  if (argument == "--help" || (on_windows && argument == "/?")) end_with(stdout, usage(info), 0);
  if (argument == "--version") {
    end_with(stdout, std::string(info.name) + " (sorting-demos) " SORTDEMO_VERSION "\n", 0);
  }
  end_with(stderr,
           std::string(info.name) + ": unknown argument '" + argument + "' (try " +
               std::string(info.name) + " --help)\n",
           2);
}

}  // namespace console
