// The answers of the command line: the usage, the version, the refusal.
#include "console/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
  const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
  std::exit(written ? status : 101);
}

std::string usage(const ProgramInfo& info) {
  const std::string name(info.name);
  std::string text =
      "Usage: " + name + (on_windows ? " [/? | --help | --version]\n" : " [--help | --version]\n");
  text += name + " - " + std::string(info.summary) + ".\n";
  text +=
      "Started without arguments, it asks how many random values to generate and\n"
      "shows them before and after sorting; the dialogue is in Russian.\n";
  text += "  --help     show this and end\n";
  text += "  --version  show the version and end\n";
  text += on_windows
              ? "The manual is " + name + ".txt, beside " + name + ".exe.\n"
              : "The manual tells the dialogue, its keys and its exit statuses: man " + name + "\n";
  return text;
}

}  // namespace

void answer_command_line(int argc, const char* const* argv, const ProgramInfo& info) {
  if (argc < 2) return;
  const std::string argument = argv[1];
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
