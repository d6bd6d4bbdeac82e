// The host of the build that writes its steps (SORTDEMO_STEPS_CSV): a
// watcher that lets every step be made at once and writes each on standard
// error as a row of CSV, as the web page's watch view downloads them, so
// that a test can hold the page's steps against the program's own.
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "console/system_host.h"

namespace console {

bool SystemHost::watched() {
  return true;
}

void SystemHost::watch_begins(Watched what, std::span<const std::int16_t>) {
  watched_what_ = what;
  if (header_written_) return;  // one header, before the first sort's steps
  std::fputs(what == Watched::array ? array_steps_csv_header : lists_steps_csv_header, stderr);
  std::fputc('\n', stderr);
  header_written_ = true;
}

namespace {

// A check's last two columns: the name of its check ("chains_in_order"),
// then each variable that it names as name=value, a blank between them.
void write_state(const WatchedState* state) {
  if (state == nullptr) {
    std::fputs(",\n", stderr);
    return;
  }
  const std::string_view name = check_name(*state);
  std::fprintf(stderr, "%.*s,", static_cast<int>(name.size()), name.data());
  const char* separator = "";
  each_variable(*state, [&separator](std::string_view variable, std::int32_t value) {
    std::fprintf(stderr, "%s%.*s=%d", separator, static_cast<int>(variable.size()), variable.data(),
                 static_cast<int>(value));
    separator = " ";
  });
  std::fputc('\n', stderr);
}

}  // namespace

// The steps handed over belong to the pass under way; the next step, if
// `pass_begins`, to the next one.
std::int64_t SystemHost::show_steps(std::span<const WatchedStep> steps, std::int64_t,
                                    bool pass_begins, const WatchedFigures*) {
  const auto& accesses = WatchedStep::access_names;
  for (const WatchedStep& step : steps) {
    ++steps_written_;
    if (watched_what_ == Watched::array) {
      std::fprintf(stderr, "%" PRId64 ",%d,%s,%d,%s,%d,%d,%d,%d,", steps_written_, passes_begun_,
                   step.file, step.line, accesses[step.access], step.list_or_index, step.value,
                   step.c_or_from_list, step.m_or_from_position);
    } else {
      std::fprintf(stderr, "%" PRId64 ",%d,%s,%d,%s,%d,%d,%d,%d,%d,", steps_written_, passes_begun_,
                   step.file, step.line, accesses[step.access], step.list_or_index, step.position,
                   step.value, step.c_or_from_list, step.m_or_from_position);
    }
    write_state(step.state);
  }
  if (pass_begins) ++passes_begun_;
  return INT64_MAX;
}

}  // namespace console
