// The console on the process's own standard input and output (POSIX).
//
// When standard input and output are the same terminal, the program does its
// own echo and line editing, so the terminal's are switched off for the whole
// run. Every way out puts the terminal settings back: the normal end, a
// run-time error, Ctrl-C, and the signals that end or stop the program.
// With a pipe on either side (a pager, tee, a here-string) the terminal's
// settings are left alone: a pager saves and restores them itself, and a
// person typing into a pipe's program sees the terminal's own echo.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <random>

#include "console/process_end.h"
#include "console/system_host.h"

namespace console {

namespace {

// Shared with the signal handlers, hence plain and volatile.
struct termios saved_settings;    // the terminal as found
struct termios program_settings;  // the terminal while the program runs
volatile std::sig_atomic_t terminal_taken = 0;
volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t output_on_terminal = 0;
volatile std::sig_atomic_t continued = 0;  // SIGCONT came; the row is not yet drawn again
// The last byte written was not a line end, so the cursor stands within a row.
volatile std::sig_atomic_t within_row = 0;

// A program ended by a signal still leaves the cursor at the start of a row,
// so that the shell's prompt is not glued to the last output. write() is
// safe in a signal handler.
void end_the_row() {
  if (output_on_terminal && within_row) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, "\r\n", 2);
    within_row = 0;
  }
}

// Both are safe in a signal handler (they call only tcsetattr, tcgetpgrp,
// getpgrp and pthread_sigmask), and doing either twice is harmless.
void give_terminal_back() {
  if (!terminal_taken) return;
  // From a background job (SIGTERM after bg) this would stop the program
  // with SIGTTOU; with SIGTTOU blocked the settings are simply put back.
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_settings);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void take_terminal() {
  // Only the foreground job may change the terminal; a resumed background
  // job leaves it alone until it is brought to the foreground.
  if (terminal_taken && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &program_settings);
  }
}

void install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns to see Ctrl-C
  sigaction(signal_number, &action, nullptr);
}

extern "C" void on_interrupt(int) {
  interrupted = 1;
}

// Sends the signal again with its default action. A handler runs with its
// own signal blocked, so it is unblocked first to act at once.
void raise_with_default_action(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  std::raise(signal_number);
}

// SIGTERM, SIGHUP and SIGQUIT end the program as they normally would, after
// the terminal is back as it was.
extern "C" void on_fatal_signal(int signal_number) {
  end_the_row();
  give_terminal_back();
  raise_with_default_action(signal_number);
}

extern "C" void on_stop(int) {
  const int saved_errno = errno;
  give_terminal_back();
  raise_with_default_action(SIGTSTP);  // stops here until SIGCONT
  install(SIGTSTP, on_stop);
  take_terminal();
  errno = saved_errno;
}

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

extern "C" void on_continue(int) {
  const int saved_errno = errno;
  continued = 1;
  take_terminal();
  errno = saved_errno;
}

class SystemHost final : public Host {
 public:
  SystemHost()
      : input_terminal_(isatty(STDIN_FILENO) == 1), output_terminal_(isatty(STDOUT_FILENO) == 1) {
    output_on_terminal = output_terminal_;
    // A reader that went away makes write() fail with EPIPE (status 101)
    // instead of killing the program.
    std::signal(SIGPIPE, SIG_IGN);
    install(SIGINT, on_interrupt);
    install(SIGTERM, on_fatal_signal);
    install(SIGHUP, on_fatal_signal);
    install(SIGQUIT, on_fatal_signal);
    if (output_terminal_) install(SIGCONT, on_continue);  // to draw the row again
    if (same_terminal() && tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
      program_settings = saved_settings;
      // No echo and no line editing by the terminal: the console does both.
      // IEXTEN off so that Ctrl-V and Ctrl-O reach it as plain control keys.
      program_settings.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
      // Keep CR as CR, so that CR, LF and CR LF are told apart as typed.
      program_settings.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR);
      // ISIG stays on: Ctrl-C raises SIGINT, Ctrl-Z suspends.
      program_settings.c_cc[VMIN] = 1;
      program_settings.c_cc[VTIME] = 0;
      terminal_taken = 1;
      install(SIGTSTP, on_stop);
      take_terminal();
    }
  }

  bool input_is_terminal() const override { return input_terminal_; }
  bool output_is_terminal() const override { return output_terminal_; }

  ReadResult read(char* buffer, std::size_t size) override {
    // Wait with Ctrl-C blocked except inside ppoll, so that a Ctrl-C pressed
    // just before the wait still ends it instead of waiting for a key.
    sigset_t interrupt_only;
    sigset_t unblocked;
    sigemptyset(&interrupt_only);
    sigaddset(&interrupt_only, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt_only, &unblocked);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = interrupted ? -1 : ppoll(&input, 1, nullptr, &unblocked);
    const int poll_errno = errno;
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    if (ready < 0 && (interrupted || poll_errno == EINTR)) return {ReadStatus::interrupted};

    // Raw input is read a byte at a time, so that what is typed after the
    // dialogue's last Enter stays in the terminal for the shell. (A terminal
    // in canonical mode hands out one line per read by itself.)
    const ssize_t count = ::read(STDIN_FILENO, buffer, terminal_taken ? 1 : size);
    if (count > 0) return {ReadStatus::data, static_cast<std::size_t>(count)};
    if (count == 0) return {ReadStatus::end};
    if (errno == EINTR || errno == EAGAIN) return {ReadStatus::interrupted};
    return {ReadStatus::failed};
  }

  bool write(std::string_view bytes) override {
    if (!output_widened_ && !output_terminal_ && bytes.size() >= long_output_write) {
      widen_output_pipe();
      output_widened_ = true;
    }
    while (!bytes.empty()) {
      // After Ctrl-C the program is on its way out: output that a stalled
      // reader does not take within a moment is dropped rather than waited for.
      if (interrupted) {
        pollfd output{STDOUT_FILENO, POLLOUT, 0};
        if (poll(&output, 1, 100) <= 0) return true;
      }
      const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return false;
      within_row = bytes[static_cast<std::size_t>(count) - 1] != '\n';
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

  bool resumed() override {
    // A job resumed in the background waits until it is in the foreground
    // again before it draws on the terminal.
    if (!continued || tcgetpgrp(STDOUT_FILENO) != getpgrp()) return false;
    continued = 0;
    return true;
  }

  bool showed_interrupt() const override {
    // The terminal echoes Ctrl-C as "^C" only while its own echo is on,
    // which is never so while the program has taken it.
    struct termios settings {};
    if (!output_terminal_ || terminal_taken || tcgetattr(STDOUT_FILENO, &settings) != 0) {
      return false;
    }
    constexpr tcflag_t shows_it = ECHO | ECHOCTL | ISIG;
    return (settings.c_lflag & shows_it) == shows_it;
  }

  const volatile std::sig_atomic_t& interrupt_flag() const override { return interrupted; }

  void seed_random() override {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    engine_.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  }

  int random_below(int n) override {
    // The distribution draws by rejection, so every value is equally likely.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

  [[noreturn]] void exit(int status) override {
    give_terminal_back();
    before_process_end();
    std::_Exit(status);
  }

 private:
  // The program takes the terminal only when it both reads and writes it.
  bool same_terminal() const {
    struct stat in {};
    struct stat out {};
    return input_terminal_ && output_terminal_ && fstat(STDIN_FILENO, &in) == 0 &&
           fstat(STDOUT_FILENO, &out) == 0 && in.st_rdev == out.st_rdev;
  }

  bool input_terminal_;
  bool output_terminal_;
  bool output_widened_ = false;
  std::mt19937_64 engine_;
};

}  // namespace

Host& system_host() {
  static SystemHost host;
  return host;
}

}  // namespace console
