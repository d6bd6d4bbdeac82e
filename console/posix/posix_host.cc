// The console on the process's own standard input and output (POSIX):
// reading, writing and the terminal's width. The terminal's settings and
// the signals are terminal.cc's; the Ctrl-C flag, the clock, the generator
// and the ending are every platform's (console/system_host.h). Linux's
// extras (a wider pipe, a second description of standard input) are each
// used where the build has them (SORTDEMO_LINUX_EXTRAS) and the system gives
// them; the rest is POSIX alone.
#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "console/system_host.h"
#include "terminal.h"

namespace console {

namespace {

// A pipe of the default 64 KiB holds a fraction of listsort's transcript,
// so the program and its reader would take turns dozens of times; a larger
// one lets both run at once. On anything but a pipe the call fails, and a
// system that refuses keeps the pipe as it is.
void widen_output_pipe() {
#if defined(SORTDEMO_LINUX_EXTRAS) && defined(F_SETPIPE_SZ)
  constexpr int pipe_bytes = 1 << 20;  // Linux's limit for an unprivileged process
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, pipe_bytes);
#endif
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

// Output after Ctrl-C that a stalled reader does not take within this many
// milliseconds is dropped: the program is on its way out.
constexpr int stalled_output_ms = 100;

// A terminal discards what was typed when Ctrl-C comes, so a blocking read
// of what the wait had found could then wait with the interrupt unseen: a
// terminal is read without blocking. On Linux standard input gets a
// description of its own that never blocks, so that standard input itself
// keeps its flags, which it shares with the shell; -1 where there is none.
int nonblocking_input() {
#if defined(SORTDEMO_LINUX_EXTRAS) && defined(__linux__)
  const int fd = open("/proc/self/fd/0", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat opened {};
  struct stat input {};
  if (fd >= 0 && fstat(fd, &opened) == 0 && fstat(STDIN_FILENO, &input) == 0 &&
      opened.st_rdev == input.st_rdev) {
    return fd;
  }
  if (fd >= 0) close(fd);
#endif
  return -1;
}

// Reads what standard input holds without waiting: through `own` where
// there is one, else with standard input's own description made
// non-blocking for just this read.
ssize_t read_without_waiting(int own, char* buffer, std::size_t size) {
  if (own >= 0) return ::read(own, buffer, size);
  const int flags = fcntl(STDIN_FILENO, F_GETFL);
  if (flags == -1 || fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK) == -1) {
    return ::read(STDIN_FILENO, buffer, size);  // a blocking read, as a last resort
  }
  const ssize_t count = ::read(STDIN_FILENO, buffer, size);
  const int read_errno = errno;
  fcntl(STDIN_FILENO, F_SETFL, flags);
  errno = read_errno;
  return count;
}

class PosixHost final : public SystemHost {
 public:
  PosixHost()
      : input_terminal_(isatty(STDIN_FILENO) == 1),
        output_terminal_(isatty(STDOUT_FILENO) == 1),
        moves_cursor_(output_terminal_ && moves_cursor(std::getenv("TERM"))),
        own_input_(input_terminal_ ? nonblocking_input() : -1) {
    // The program takes the terminal, doing its own echo and editing, only
    // when it reads and writes the same one and can move its cursor.
    taken_ = terminal::start(output_terminal_, same_terminal() && moves_cursor_);
  }

  bool input_is_terminal() const override { return input_terminal_; }
  bool output_is_terminal() const override { return output_terminal_; }
  bool terminal_moves_cursor() const override { return moves_cursor_; }
  bool terminal_echoes_input() const override { return same_terminal() && !taken_; }

  BytesRead read(char* buffer, std::size_t size) override {
    const Wait wait = wait_for_input();
    if (wait == Wait::signal) return woken_or_interrupted();
    // Raw input is read a byte at a time, so that what is typed after the
    // dialogue's last Enter stays in the terminal for the shell. (A terminal
    // in canonical mode hands out one line per read by itself.)
    const std::size_t wanted = taken_ ? 1 : size;
    const ssize_t count = input_terminal_ && wait == Wait::input
                              ? read_without_waiting(own_input_, buffer, wanted)
                              : ::read(STDIN_FILENO, buffer, wanted);
    if (count > 0) return {ReadOutcome::ready, static_cast<std::size_t>(count)};
    if (count == 0) return {ReadOutcome::ended};
    // Nothing there after all (Ctrl-C discarded it, say): back to the wait,
    // which sees the interrupt first.
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return woken_or_interrupted();
    return {ReadOutcome::failed};
  }

  bool write(std::string_view bytes) override {
    std::size_t written = 0;
    return write_out(bytes, written, false);
  }

  bool write_until_stopped(std::string_view bytes, std::size_t& written) override {
    return write_out(bytes, written, true);
  }

  int terminal_width() override {
    // Asked at every use rather than kept: a resized terminal is then seen
    // at once, without a SIGWINCH handler to wake the program.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
    return size.ws_col;
  }

  bool resumed() override { return terminal::take_resume(); }

  bool showed_interrupt() const override { return terminal::echoes_interrupt(); }

 private:
  void give_back() override { terminal::give_back(); }

  // Writes `bytes`, `written` of them so far; with `until_stopped`, up to a
  // stop and return that the program came back from.
  bool write_out(std::string_view bytes, std::size_t& written, bool until_stopped) {
    if (!output_widened_ && !output_terminal_ && bytes.size() >= long_output_write) {
      widen_output_pipe();
      output_widened_ = true;
    }
    written = 0;
    while (!bytes.empty()) {
      // Back from a stop the screen draws its row again before the rest.
      if (until_stopped && terminal::resume_waiting()) return true;
      // After Ctrl-C the program is on its way out: output that a stalled
      // reader does not take within a moment is dropped rather than waited
      // for, however much room the output said it had.
      const bool stopping = interrupted != 0;
      if (stopping) terminal::limit_next_write(stalled_output_ms);
      const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      const int write_errno = errno;
      if (stopping) terminal::limit_next_write(0);
      if (count < 0 && write_errno == EINTR) {
        if (stopping) {
          written += bytes.size();  // dropped
          return true;
        }
        continue;
      }
      if (count <= 0) return false;
      terminal::wrote(bytes[static_cast<std::size_t>(count) - 1] == '\n');
      bytes.remove_prefix(static_cast<std::size_t>(count));
      written += static_cast<std::size_t>(count);
    }
    return true;
  }

  enum class Wait {
    input,   // standard input has something, or is at its end
    signal,  // a signal came first: Ctrl-C, or another that woke the wait
    failed,  // the wait itself failed: the read is left to wait
  };

  // Waits until standard input has something (or is at its end) or Ctrl-C
  // comes. Ctrl-C is blocked except inside
  // pselect, and its handler also writes into a pipe that the wait watches:
  // either of the two keeps a Ctrl-C pressed just before the wait from being
  // missed (the mask where no pipe could be made, the pipe where the system's
  // pselect is not atomic).
  Wait wait_for_input() const {
    const int input = own_input_ >= 0 ? own_input_ : STDIN_FILENO;
    const int pipe = terminal::interrupt_pipe();
    if (std::max(input, pipe) >= FD_SETSIZE) return interrupted ? Wait::signal : Wait::failed;
    sigset_t interrupt_only;
    sigset_t unblocked;
    sigemptyset(&interrupt_only);
    sigaddset(&interrupt_only, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt_only, &unblocked);
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(input, &ready);
    if (pipe >= 0) FD_SET(pipe, &ready);
    const int woken = interrupted ? -1
                                  : pselect(std::max(input, pipe) + 1, &ready, nullptr, nullptr,
                                            nullptr, &unblocked);
    const int wait_errno = errno;
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    if (interrupted || (woken < 0 && wait_errno == EINTR)) return Wait::signal;
    return woken >= 0 ? Wait::input : Wait::failed;
  }

  BytesRead woken_or_interrupted() const {
    return {interrupted != 0 ? ReadOutcome::interrupted : ReadOutcome::woken};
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
  int own_input_;      // a terminal's own non-blocking description of standard input, or -1
  bool taken_ = false;
  bool output_widened_ = false;
};

}  // namespace

SystemHost& system_host() {
  static PosixHost host;
  return host;
}

}  // namespace console
