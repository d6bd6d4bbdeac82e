// The console in a web page: the page's terminal widget is the terminal.
// The page gives a few functions of its own (the keys typed, the bytes to
// show, the widget's width) and writes the Ctrl-C flag straight into the
// program's memory, since nothing reads keys while the program writes. The
// Ctrl-C flag, the clock, the generator and the ending are every platform's
// (console/system_host.h), on WASI's clocks and exit. A read and a write may
// each suspend the program until the page has keys or has shown what it was
// sent: the program waits as it would on a terminal, and the page keeps
// running meanwhile.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string_view>

#include "console/system_host.h"

// What the page gives (web/site/host/host.js answers these; this is where what
// each one does is stated):
// - read(buffer, size) waits until at least one byte has been typed or
//   pasted, puts at most `size` of them in the buffer and gives their count;
//   after Ctrl-C it gives -1. The keys of a page never end: there is no
//   end of input.
// - write(bytes, size) hands the bytes to the terminal, and waits while more
//   than 128 KiB are queued there, until 32 KiB are left. The terminal stays
//   while the program runs: a write cannot fail.
// - terminal_width() gives the terminal's columns.
// - reading_line(what), before each line the program reads: 0 when the line
//   is for a number (a count at a prompt), 1 when only its Enter is waited
//   for; the page's status says so while the read waits for keys.
// - watching() gives 1 while the page's watch view is open: the sort that
//   begins is then watched (console/watch.h).
// - watch_begins(what, values, count): a watched sort begins on `count`
//   16-bit values, the elements 1..n (`what` 0) or the list taken (1).
// - show_steps(steps, count, next, pass_begins, figures) takes `count`
//   steps (each a WatchedStep, console/host.h, whose layout the build
//   hands the page as host/program_interface.js), the C and M
//   figures at the end of the last pass where `figures` is not null (two
//   32-bit numbers there), and, where the view does not
//   yet let the program make step `next`, waits until it does, until the
//   view is closed or until Ctrl-C. Gives the last step that the program may
//   make, 0 once the view is closed.
// - drawing(count, seed): the run draws `count` values next, each by a call
//   of chosen(n), its generator seeded with `seed` (the time of day's or
//   the one given, 64 bits).
// - chosen(n) gives the next value the page chose for the run, from 0 to
//   n - 1, or -1 where the page chose none: the generator draws it then.
// - begin(flag, room, size), once at the start, tells the page where it
//   writes 1 when Ctrl-C is pressed, and where its build for browsers that
//   cannot suspend a call (made by binaryen's asyncify) keeps the program's
//   calls while it waits.
extern "C" {
__attribute__((import_module("sortdemo"), import_name("read"))) int sortdemo_read(char* buffer,
                                                                                  int size);
__attribute__((import_module("sortdemo"), import_name("write"))) void sortdemo_write(
    const char* bytes, int size);
__attribute__((import_module("sortdemo"), import_name("terminal_width"))) int
sortdemo_terminal_width();
__attribute__((import_module("sortdemo"), import_name("reading_line"))) void sortdemo_reading_line(
    int what);
__attribute__((import_module("sortdemo"), import_name("watching"))) int sortdemo_watching();
__attribute__((import_module("sortdemo"), import_name("watch_begins"))) void sortdemo_watch_begins(
    int what, const std::int16_t* values, int count);
__attribute__((import_module("sortdemo"), import_name("show_steps"))) int sortdemo_show_steps(
    const console::WatchedStep* steps, int count, int next, int pass_begins,
    const console::WatchedFigures* figures);
__attribute__((import_module("sortdemo"), import_name("drawing"))) void sortdemo_drawing(
    int count, std::uint64_t seed);
__attribute__((import_module("sortdemo"), import_name("chosen"))) int sortdemo_chosen(int n);
__attribute__((import_module("sortdemo"), import_name("begin"))) void sortdemo_begin(
    volatile std::sig_atomic_t* interrupt_flag, char* suspended_calls, int size);
}

namespace console {

namespace {

// A read or a write suspends a few frames, never a recursion.
constexpr int suspended_calls_size = 16384;
alignas(16) char suspended_calls[suspended_calls_size];

class WebHost final : public SystemHost {
 public:
  WebHost() { sortdemo_begin(&interrupted, suspended_calls, suspended_calls_size); }

  bool input_is_terminal() const override { return true; }
  bool output_is_terminal() const override { return true; }

  BytesRead read(char* buffer, std::size_t size) override {
    if (interrupted != 0) return {ReadOutcome::interrupted};
    const int count = sortdemo_read(buffer, static_cast<int>(std::min<std::size_t>(size, 4096)));
    if (interrupted != 0 || count < 0) return {ReadOutcome::interrupted};
    return {ReadOutcome::ready, static_cast<std::size_t>(count)};
  }

  bool write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const auto part = std::min<std::size_t>(bytes.size(), 1 << 20);
      sortdemo_write(bytes.data(), static_cast<int>(part));
      bytes.remove_prefix(part);
    }
    return true;
  }

  void reading_line(LineFor what) override {
    sortdemo_reading_line(what == LineFor::number ? 0 : 1);
  }

  // The values a lesson chose (sorted, reversed, typed by the learner…)
  // stand where the generator's would.
  void seed_random(int count) override {
    SystemHost::seed_random(count);
    sortdemo_drawing(count, seeded());
  }

  int random_below(int n) override {
    const int chosen = sortdemo_chosen(n);
    return chosen >= 0 && chosen < n ? chosen : SystemHost::random_below(n);
  }

  bool watched() override { return sortdemo_watching() != 0; }

  void watch_begins(Watched what, std::span<const std::int16_t> values) override {
    sortdemo_watch_begins(what == Watched::array ? 0 : 1, values.data(),
                          static_cast<int>(values.size()));
  }

  std::int64_t show_steps(std::span<const WatchedStep> steps, std::int64_t next, bool pass_begins,
                          const WatchedFigures* figures) override {
    static_assert(alignof(WatchedStep) == 4 && sizeof(WatchedStep) % 4 == 0,
                  "the page reads a step as 32-bit words, one a field (host/program_interface.js)");
    return sortdemo_show_steps(steps.data(), static_cast<int>(steps.size()),
                               static_cast<int>(std::min<std::int64_t>(next, INT32_MAX)),
                               pass_begins ? 1 : 0, figures);
  }

  int terminal_width() override {
    const int width = sortdemo_terminal_width();
    return width > 0 ? width : 80;
  }

 private:
  // The page's terminal has no settings of the program's to give back.
  void give_back() override {}
};

}  // namespace

SystemHost& system_host() {
  static WebHost host;
  return host;
}

}  // namespace console
