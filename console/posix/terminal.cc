// The process's terminal (POSIX): taking it and giving it back, and the
// signals that interrupt, stop, resume or end the program. Everything here is
// shared with signal handlers, hence plain and volatile.
#include "terminal.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/system_host.h"

namespace console::terminal {

namespace {

struct termios saved_settings;    // the terminal as found
struct termios program_settings;  // the terminal while the program runs
volatile std::sig_atomic_t terminal_taken = 0;
// Ctrl-C discards the output that the terminal has not yet shown, as the
// terminal itself does unless its settings as found say NOFLSH.
volatile std::sig_atomic_t discard_at_interrupt = 0;
volatile std::sig_atomic_t output_on_terminal = 0;
volatile std::sig_atomic_t continued = 0;  // SIGCONT came; the row is not yet drawn again
// The last byte written was not a line end, so the cursor stands within a row.
volatile std::sig_atomic_t within_row = 0;
// Written to by the Ctrl-C handler, watched by the wait for a key.
int interrupt_pipe_ends[2] = {-1, -1};

// A program ended by a signal still leaves the cursor at the start of a row,
// so that the shell's prompt is not glued to the last output. write() is
// safe in a signal handler.
void end_the_row() {
  if (output_on_terminal && within_row) {
    [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, "\n", 1);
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

// Sets `wanted` and tells whether the terminal now has its local modes.
bool set_and_check(const struct termios& wanted) {
  struct termios now {};
  return tcsetattr(STDIN_FILENO, TCSADRAIN, &wanted) == 0 && tcgetattr(STDIN_FILENO, &now) == 0 &&
         (now.c_lflag & (ECHO | ICANON | ISIG)) == (wanted.c_lflag & (ECHO | ICANON | ISIG));
}

void install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read or write returns to see Ctrl-C
  sigaction(signal_number, &action, nullptr);
}

// As install, but a signal that the caller left ignored stays ignored, as
// the shells' own programs do: SIGHUP under nohup, SIGINT for a background
// job of a shell without job control.
void install_unless_ignored(int signal_number, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal_number, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
  install(signal_number, handler);
}

extern "C" void on_interrupt(int) {
  const int saved_errno = errno;
  SystemHost::interrupted = 1;
  // tcflush is safe in a signal handler.
  if (terminal_taken && discard_at_interrupt) tcflush(STDOUT_FILENO, TCOFLUSH);
  if (interrupt_pipe_ends[1] >= 0) {
    [[maybe_unused]] const ssize_t ignored = ::write(interrupt_pipe_ends[1], "", 1);
  }
  errno = saved_errno;
}

// Only cuts a write short: the writer sees EINTR.
extern "C" void on_alarm(int) {}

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

// SIGTERM, SIGHUP, SIGQUIT and SIGABRT (an abort, a sanitizer's report) end
// the program as they normally would, after the terminal is back as it was.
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

extern "C" void on_continue(int) {
  const int saved_errno = errno;
  continued = 1;
  take_terminal();
  errno = saved_errno;
}

// The pipe of the Ctrl-C handler, neither end blocking nor inherited. None
// where no descriptor is left: the wait's signal mask alone then closes the
// gap between looking at the flag and waiting.
void make_interrupt_pipe() {
  int ends[2];
  if (pipe(ends) != 0) return;
  for (const int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  interrupt_pipe_ends[0] = ends[0];
  interrupt_pipe_ends[1] = ends[1];
}

}  // namespace

bool start(bool output_terminal, bool take) {
  output_on_terminal = output_terminal;
  // A reader that went away makes write() fail with EPIPE, and a file that
  // reached its size limit makes it fail with EFBIG (status 101 both),
  // instead of killing the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  make_interrupt_pipe();
  install_unless_ignored(SIGINT, on_interrupt);
  install_unless_ignored(SIGTERM, on_fatal_signal);
  install_unless_ignored(SIGHUP, on_fatal_signal);
  install_unless_ignored(SIGQUIT, on_fatal_signal);
  install(SIGABRT, on_fatal_signal);
  install(SIGALRM, on_alarm);
  if (output_terminal) install(SIGCONT, on_continue);  // to draw the row again
  // Only the process's controlling terminal is taken: on another one
  // (standard input and output on a second pty, a program run by setsid)
  // Ctrl-Z and the foreground cannot be told, so its own echo and editing stay.
  if (take && tcgetpgrp(STDIN_FILENO) != -1 && tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
    program_settings = saved_settings;
    // No echo and no line editing by the terminal: the console does both.
    // IEXTEN off so that Ctrl-V and Ctrl-O reach it as plain control keys.
    program_settings.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
    // Keep CR as CR, so that CR, LF and CR LF are told apart as typed.
    program_settings.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR);
    // ISIG stays on: Ctrl-C raises SIGINT, Ctrl-Z suspends. NOFLSH on, so
    // that the terminal discards none of the output at Ctrl-Z (nor at
    // Ctrl-\): all of it is shown, before the stop or after fg. At Ctrl-C
    // the handler discards it instead, where the terminal as found would.
    program_settings.c_lflag |= tcflag_t(NOFLSH);
    discard_at_interrupt = (saved_settings.c_lflag & NOFLSH) == 0;
    program_settings.c_cc[VMIN] = 1;
    program_settings.c_cc[VTIME] = 0;
    // Output processing on, so that a line end written as LF reaches the
    // terminal as CR LF.
    program_settings.c_oflag |= tcflag_t(OPOST | ONLCR);
    // A terminal that refuses the settings is left as it was found, and
    // the program runs as with a pipe: the terminal's own echo and editing
    // stay. tcsetattr succeeds when it made any of the changes, so what it
    // made is read back. (A job started in the background takes the
    // terminal once it is in the foreground: on_continue.)
    if (tcgetpgrp(STDIN_FILENO) == getpgrp() && !set_and_check(program_settings)) {
      tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_settings);
      return false;
    }
    terminal_taken = 1;
    install_unless_ignored(SIGTSTP, on_stop);
  }
  return terminal_taken != 0;
}

void give_back() {
  // No Ctrl-Z or resume may take the terminal again once it is given back:
  // the program is on its way out.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  give_terminal_back();
  terminal_taken = 0;
}

int interrupt_pipe() {
  return interrupt_pipe_ends[0];
}

void wrote(bool ended_a_row) {
  within_row = !ended_a_row;
}

bool resume_waiting() {
  // A job resumed in the background waits until it is in the foreground
  // again before it draws on the terminal.
  return continued && tcgetpgrp(STDOUT_FILENO) == getpgrp();
}

bool take_resume() {
  if (!resume_waiting()) return false;
  continued = 0;
  return true;
}

bool echoes_interrupt() {
  // The terminal echoes Ctrl-C as "^C" only while its own echo is on,
  // which is never so while the program has taken it.
  struct termios settings {};
  if (!output_on_terminal || terminal_taken || tcgetattr(STDOUT_FILENO, &settings) != 0) {
    return false;
  }
#if defined(ECHOCTL)
  constexpr tcflag_t shows_it = ECHO | ECHOCTL | ISIG;
#else  // a system whose terminals know no ECHOCTL echo control characters as they are
  constexpr tcflag_t shows_it = ECHO | ISIG;
#endif
  return (settings.c_lflag & shows_it) == shows_it;
}

void limit_next_write(int ms) {
  itimerval timer{};
  timer.it_value.tv_sec = ms / 1000;
  timer.it_value.tv_usec = static_cast<suseconds_t>(ms % 1000) * 1000;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

}  // namespace console::terminal
