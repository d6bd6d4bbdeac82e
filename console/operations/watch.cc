// The steps of a watched sort, handed to the host a batch at a time: the
// watched twin of the console (console_watched) alone compiles this.
#include "console/watch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/invariant.h"
#include "console/run.h"
#include "console/stop.h"

namespace console {

namespace {

struct Watch {
  std::array<WatchedStep, 4096> steps;    // made and not yet handed over
  std::array<WatchedState, 4096> states;  // of each check among them, at its place
  std::size_t waiting = 0;
  std::int64_t made = 0;     // steps of the sort watched so far
  std::int64_t allowed = 0;  // the last one that the watcher lets it make
  // Output written until the last step: the next step after more output
  // is the first of a pass (of the sort after the values shown, of the
  // merge pass after the lists shown).
  std::uint64_t outputs = 0;
  WatchedFigures (*counters)() = nullptr;  // the sort's, if it has them
  WatchedFigures figures{};                // as they stood at the end of the pass
  bool stepped = false;                    // no output since the last step
  bool pass_ended = false;                 // `figures` are to be handed over
};
Watch watch;

// Hands over the steps waiting and, for `next`, waits until it may be
// made; the terminal shows everything written up to here meanwhile.
void hand_over(std::int64_t next, bool pass_begins) {
  current_run.screen.flush();
  if (current_run.screen.failed()) stop_on_write_failure();  // not an output of the sort's
  Host& host = *current_run.host;
  do {
    const WatchedFigures* figures = watch.pass_ended ? &watch.figures : nullptr;
    watch.pass_ended = false;
    watch.allowed =
        host.show_steps({watch.steps.data(), watch.waiting}, next, pass_begins, figures);
    watch.waiting = 0;
    check_interrupt();
    if (watch.allowed == 0) watch_on = false;  // the watcher is gone
  } while (watch_on && watch.allowed < next);
}

}  // namespace

void begin_watch(Watched what, std::span<const std::int16_t> values, WatchedFigures (*figures)()) {
  watch_on = false;
  // Outside a run (a sort called by a test of its own) no one watches.
  if (current_run.host == nullptr || !current_run.host->watched()) return;
  current_run.host->watch_begins(what, values);
  watch.waiting = 0;
  watch.made = 0;
  watch.allowed = 0;
  watch.outputs = current_run.outputs - 1;  // the first step begins a pass
  watch.counters = figures;
  watch.stepped = false;
  watch.pass_ended = false;
  watch_on = true;
}

void watch_step(const WatchedStep& step, const WatchedState* state) {
  const std::int64_t next = watch.made + 1;
  const bool pass_begins = current_run.outputs != watch.outputs;
  if (next > watch.allowed || pass_begins || watch.waiting == watch.steps.size()) {
    hand_over(next, pass_begins);
    if (!watch_on) return;
  }
  WatchedStep& made = watch.steps[watch.waiting] = step;
  if (state != nullptr) {
    watch.states[watch.waiting] = *state;
    made.state = &watch.states[watch.waiting];
  }
  ++watch.waiting;
  watch.made = next;
  watch.outputs = current_run.outputs;
  watch.stepped = true;
}

void check_invariant(bool holds, const char* check, const char* names,
                     std::initializer_list<std::int32_t> values, std::source_location where) {
  WatchedState state{check, names, 0, {}};
  for (const std::int32_t value : values) {
    if (state.count == WatchedState::most_values) break;
    state.values[static_cast<std::size_t>(state.count++)] = value;
  }
  if (!holds) {
    // A fault of the sort's own, not the user's: said where its developer
    // looks, as a failed assert is, with the variables that the check names.
    std::fprintf(stderr, "%s:%u: the invariant does not hold: %s", file_name(where),
                 static_cast<unsigned>(where.line()), check);
    const char* separator = ", where ";
    each_variable(state, [&separator](std::string_view name, std::int32_t value) {
      std::fprintf(stderr, "%s%.*s = %d", separator, static_cast<int>(name.size()), name.data(),
                   static_cast<int>(value));
      separator = ", ";
    });
    std::fputc('\n', stderr);
    std::abort();
  }
  if (!watch_on) return;
  const WatchedFigures figures = watch.counters ? watch.counters() : WatchedFigures{0, 0};
  watch_step({WatchedStep::check, static_cast<std::int32_t>(where.line()), 0, 0, 0, figures.c,
              figures.m, file_name(where), nullptr},
             &state);
}

void watch_output() {
  if (!watch.stepped) return;
  watch.stepped = false;
  if (watch.counters == nullptr) return;
  watch.figures = watch.counters();
  watch.pass_ended = true;
}

void end_watch() {
  if (!watch_on) return;
  watch_output();  // where the sort's last pass has no output after it
  // A sort of no step has its figures all the same.
  if (watch.made == 0 && watch.counters != nullptr) {
    watch.figures = watch.counters();
    watch.pass_ended = true;
  }
  watch_on = false;
  const WatchedFigures* figures = watch.pass_ended ? &watch.figures : nullptr;
  current_run.host->show_steps({watch.steps.data(), watch.waiting}, 0, false, figures);
  watch.waiting = 0;
  watch.pass_ended = false;
}

void stop_watching() {
  watch_on = false;
}

const char* file_name(const std::source_location& where) {
  const std::string_view path = where.file_name();
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? where.file_name() : where.file_name() + slash + 1;
}

}  // namespace console
