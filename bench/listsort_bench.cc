// merge_sort_list alone, with its trace going to a sink, and the whole
// program with its largest list through pipes, beside `cat` of the same
// transcript.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/host.h"
#include "console/program.h"
#include "listsort/merge_sort.h"
#include "listsort/number_list.h"

extern char** environ;

namespace listsort {
namespace {

struct Finished {};

// A console that drops what is written and has no keyboard.
class SinkHost final : public console::Host {
 public:
  bool input_is_terminal() const override { return false; }
  bool output_is_terminal() const override { return false; }
  BytesRead read(char*, std::size_t) override { return {console::ReadOutcome::ended}; }
  bool write(std::string_view bytes) override {
    written += bytes.size();
    return true;
  }
  const volatile std::sig_atomic_t& interrupt_flag() const override { return never; }
  volatile std::sig_atomic_t never = 0;
  void seed_random(int) override {}
  int random_below(int n) override { return static_cast<int>(engine() % static_cast<unsigned>(n)); }
  [[noreturn]] void exit(int) override { throw Finished{}; }

  std::size_t written = 0;
  std::minstd_rand engine{42};
};

NumberCell* input_list = nullptr;   // made by the benchmark, taken over by the sort
NumberCell* result_list = nullptr;  // the sort's, released by the benchmark

std::int64_t input_length = 0;

void make_flow() {
  input_list = make_random_list(static_cast<std::int16_t>(input_length));
}
void sort_flow() {
  result_list = merge_sort_list(input_list);
}

void run_on(SinkHost& host, void (*flow)()) {
  try {
    console::run_program(host, flow);
  } catch (const Finished&) {
  }
}

void BM_merge_sort_list(benchmark::State& state) {
  SinkHost host;
  input_length = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    run_on(host, make_flow);
    state.ResumeTiming();
    run_on(host, sort_flow);
    state.PauseTiming();
    free_list(result_list);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["trace_bytes"] =
      benchmark::Counter(static_cast<double>(host.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_merge_sort_list)
    ->RangeMultiplier(2)
    ->Range(1024, 32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

struct Child {
  double seconds;
  std::size_t bytes;
};

// Starts `argv` with pipes on its standard input and output; gives its
// process and this side's ends of both pipes.
struct Spawned {
  pid_t pid;
  int to_child;    // its standard input
  int from_child;  // its standard output
};
Spawned spawn_piped(const char* const* argv) {
  int to_child[2], from_child[2];
  if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  for (const int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    throw std::runtime_error(std::string("cannot start ") + argv[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);
  return {pid, to_child[1], from_child[0]};
}

// Runs `argv` with `input` on a pipe to its standard input and reads its
// standard output through a pipe to the end; the standard output is copied
// to `keep` when that is not -1.
Child run_piped(const char* const* argv, std::string_view input, int keep = -1) {
  const auto start = std::chrono::steady_clock::now();
  const auto [pid, to_child, from_child] = spawn_piped(argv);
  // The input is a few bytes: it fits the pipe at once.
  if (write(to_child, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("write");
  }
  close(to_child);
  Child child{0, 0};
  static char buffer[1 << 16];
  for (ssize_t got; (got = read(from_child, buffer, sizeof buffer)) > 0;) {
    child.bytes += static_cast<std::size_t>(got);
    if (keep != -1 && write(keep, buffer, static_cast<std::size_t>(got)) != got) {
      throw std::runtime_error("write");
    }
  }
  close(from_child);
  int status = 0;
  waitpid(pid, &status, 0);
  child.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
  return child;
}

// The peak resident memory of a whole run of `argv`, in KiB: the run gets
// `typed` but its last byte (the final Enter), and once its output has been
// quiet for half a second, while it waits, its VmHWM is read. (The rusage of
// a child made by posix_spawn counts the spawning process's memory too: the
// child shares it until it starts its program.)
long peak_resident_kib(const char* const* argv, std::string_view typed) {
  const auto [pid, to_child, from_child] = spawn_piped(argv);
  const std::string_view all_but_enter = typed.substr(0, typed.size() - 1);
  if (write(to_child, all_but_enter.data(), all_but_enter.size()) !=
      static_cast<ssize_t>(all_but_enter.size())) {
    throw std::runtime_error("write");
  }
  static char buffer[1 << 16];
  for (pollfd output{from_child, POLLIN, 0}; poll(&output, 1, 500) > 0;) {
    if (read(from_child, buffer, sizeof buffer) <= 0) break;
  }
  std::ifstream status_file("/proc/" + std::to_string(pid) + "/status");
  long kib = -1;
  for (std::string line; std::getline(status_file, line);) {
    if (line.starts_with("VmHWM:")) kib = std::stol(line.substr(6));
  }
  if (write(to_child, typed.data() + typed.size() - 1, 1) != 1) throw std::runtime_error("write");
  close(to_child);
  while (read(from_child, buffer, sizeof buffer) > 0) {
  }
  close(from_child);
  waitpid(pid, nullptr, 0);
  return kib;
}

// The whole run with 32,767 values and the final Enter, every iteration
// followed by `cat` of the transcript of the first run: the time is the
// program's, `cat_ms` the cat's, `times_cat` the ratio of the two totals,
// `peak_rss_MiB` the program's peak resident memory in one more run.
void BM_whole_run_vs_cat(benchmark::State& state) {
  constexpr std::string_view typed = "32767\n\n";
  const char* const program[] = {LISTSORT_PROGRAM, nullptr};
  char transcript[] = "/tmp/listsort-transcript-XXXXXX";
  const int fd = mkstemp(transcript);
  if (fd == -1) throw std::runtime_error("mkstemp");
  run_piped(program, typed, fd);
  close(fd);
  const char* const cat[] = {"/bin/cat", transcript, nullptr};

  double program_seconds = 0, cat_seconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Child run = run_piped(program, typed);
    const Child copy = run_piped(cat, "");
    state.SetIterationTime(run.seconds);
    program_seconds += run.seconds;
    cat_seconds += copy.seconds;
    bytes = run.bytes;
  }
  const long peak_rss_kib = peak_resident_kib(program, typed);
  unlink(transcript);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["cat_ms"] = 1000 * cat_seconds / iterations;
  state.counters["times_cat"] = program_seconds / cat_seconds;
  state.counters["peak_rss_MiB"] = static_cast<double>(peak_rss_kib) / 1024;
  state.counters["transcript_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_whole_run_vs_cat)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace listsort

BENCHMARK_MAIN();
