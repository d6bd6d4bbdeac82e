// The console on the process's own standard input and output (POSIX):
// reading, writing, the terminal's width, the clocks and the generator. The
// terminal's settings and the signals are terminal.cc's.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "console/clock_random.h"
#include "console/posix/terminal.h"
#include "console/process_end.h"
#include "console/system_host.h"

namespace console {

namespace {

// A pipe of the default 64 KiB holds a fraction of listsort's transcript,
// so the program and its reader would take turns dozens of times; a larger
// one lets both run at once. On anything but a pipe the call fails, and a
// system that refuses keeps the pipe as it is.
void widen_output_pipe() {
  constexpr int pipe_bytes = 1 << 20;  // Linux's limit for an unprivileged process
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, pipe_bytes);
}
// Output written this many bytes at a time is a long one (the screen writes
// when its buffer is full): only then is the pipe widened.
constexpr std::size_t long_output_write = std::size_t{32} * 1024;

// Terminal types that line editors commonly treat as unable to move the
// cursor: Emacs' shell buffer, serial and some CI consoles.
bool moves_cursor(const char* term) {
  if (term == nullptr) return true;
  const std::string_view type = term;
  return type != "dumb" && type != "emacs" && type != "cons25";
}

// Standard input read through a description of its own that never blocks,
// when it is a terminal: the wait is ppoll's alone. A terminal discards what
// was typed when Ctrl-C comes, so a blocking read that ppoll had found
// something for could then wait with the interrupt unseen. Standard input
// itself keeps its flags, which it shares with the shell.
int nonblocking_input() {
  const int fd = open("/proc/self/fd/0", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat opened {};
  struct stat input {};
  if (fd >= 0 && fstat(fd, &opened) == 0 && fstat(STDIN_FILENO, &input) == 0 &&
      opened.st_rdev == input.st_rdev) {
    return fd;
  }
  if (fd >= 0) close(fd);
  return STDIN_FILENO;
}

class SystemHost final : public Host {
 public:
  SystemHost()
      : input_terminal_(isatty(STDIN_FILENO) == 1),
        output_terminal_(isatty(STDOUT_FILENO) == 1),
        moves_cursor_(output_terminal_ && moves_cursor(std::getenv("TERM"))),
        input_fd_(input_terminal_ ? nonblocking_input() : STDIN_FILENO) {
    // The program takes the terminal, doing its own echo and editing, only
    // when it reads and writes the same one and can move its cursor.
    taken_ = terminal::start(output_terminal_, same_terminal() && moves_cursor_);
  }

  bool input_is_terminal() const override { return input_terminal_; }
  bool output_is_terminal() const override { return output_terminal_; }
  bool terminal_moves_cursor() const override { return moves_cursor_; }
  bool terminal_echoes_input() const override { return same_terminal() && !taken_; }

  BytesRead read(char* buffer, std::size_t size) override {
    // Wait with Ctrl-C blocked except inside ppoll, so that a Ctrl-C pressed
    // just before the wait still ends it instead of waiting for a key.
    sigset_t interrupt_only;
    sigset_t unblocked;
    sigemptyset(&interrupt_only);
    sigaddset(&interrupt_only, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt_only, &unblocked);
    pollfd input{input_fd_, POLLIN, 0};
    const int ready = *interrupted_ ? -1 : ppoll(&input, 1, nullptr, &unblocked);
    const int poll_errno = errno;
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    if (ready < 0 && (*interrupted_ || poll_errno == EINTR)) return woken_or_interrupted();

    // Raw input is read a byte at a time, so that what is typed after the
    // dialogue's last Enter stays in the terminal for the shell. (A terminal
    // in canonical mode hands out one line per read by itself.)
    const ssize_t count = ::read(input_fd_, buffer, taken_ ? 1 : size);
    if (count > 0) return {ReadOutcome::ready, static_cast<std::size_t>(count)};
    if (count == 0) return {ReadOutcome::ended};
    // Nothing there after all (Ctrl-C discarded it, say): back to the wait,
    // which sees the interrupt first.
    if (errno == EINTR || errno == EAGAIN) return woken_or_interrupted();
    return {ReadOutcome::failed};
  }

  bool write(std::string_view bytes) override {
    if (!output_widened_ && !output_terminal_ && bytes.size() >= long_output_write) {
      widen_output_pipe();
      output_widened_ = true;
    }
    while (!bytes.empty()) {
      // After Ctrl-C the program is on its way out: output that a stalled
      // reader does not take within a moment is dropped rather than waited for.
      if (*interrupted_) {
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        if (poll(&output, 1, 100) <= 0) return true;
      }
      const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return false;
      terminal::wrote(bytes[static_cast<std::size_t>(count) - 1] == '\n');
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
  }

  int terminal_width() override {
    // Asked at every use rather than kept: a resized terminal is then seen
    // at once, without a SIGWINCH handler to wake the program.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
  }

  std::int64_t clock_ms() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);  // no system call: served by the vDSO
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
  }

  bool resumed() override { return terminal::take_resume(); }

  bool showed_interrupt() const override { return terminal::echoes_interrupt(); }

  const volatile std::sig_atomic_t& interrupt_flag() const override { return *interrupted_; }

  void seed_random() override { random_.seed_from_clock(); }
  int random_below(int n) override { return random_.below(n); }

  [[noreturn]] void exit(int status) override {
    terminal::give_back();
    before_process_end();
    std::_Exit(status);
  }

 private:
  BytesRead woken_or_interrupted() const {
    return {*interrupted_ != 0 ? ReadOutcome::interrupted : ReadOutcome::woken};
  }

  // The program takes the terminal only when it both reads and writes it.
  bool same_terminal() const {
    struct stat in {};
    struct stat out {};
    return input_terminal_ && output_terminal_ && fstat(STDIN_FILENO, &in) == 0 &&
           fstat(STDOUT_FILENO, &out) == 0 && in.st_rdev == out.st_rdev;
  }

  bool input_terminal_;
  bool output_terminal_;
  bool moves_cursor_;  // the output terminal takes escape sequences
  int input_fd_;       // standard input, or its own non-blocking description
  bool taken_ = false;
  bool output_widened_ = false;
  const volatile std::sig_atomic_t* interrupted_ = &terminal::interrupt_flag();
  ClockRandom random_;
};

}  // namespace

Host& system_host() {
  static SystemHost host;
  return host;
}

}  // namespace console
