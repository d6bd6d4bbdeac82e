// The process's terminal (POSIX): taking it and giving it back, and the
// signals that interrupt, stop, resume or end the program. Everything here is
// shared with signal handlers, hence plain and volatile.
#include "console/posix/terminal.h"

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace console::terminal {

namespace {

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

extern "C" void on_continue(int) {
  const int saved_errno = errno;
  continued = 1;
  take_terminal();
  errno = saved_errno;
}

}  // namespace

bool start(bool output_terminal, bool take) {
  output_on_terminal = output_terminal;
  // A reader that went away makes write() fail with EPIPE, and a file that
  // reached its size limit makes it fail with EFBIG (status 101 both),
  // instead of killing the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  install(SIGINT, on_interrupt);
  install(SIGTERM, on_fatal_signal);
  install(SIGHUP, on_fatal_signal);
  install(SIGQUIT, on_fatal_signal);
  if (output_terminal) install(SIGCONT, on_continue);  // to draw the row again
  if (take && tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
    program_settings = saved_settings;
    // No echo and no line editing by the terminal: the console does both.
    // IEXTEN off so that Ctrl-V and Ctrl-O reach it as plain control keys.
    program_settings.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN);
    // Keep CR as CR, so that CR, LF and CR LF are told apart as typed.
    program_settings.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR);
    // ISIG stays on: Ctrl-C raises SIGINT, Ctrl-Z suspends.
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
    install(SIGTSTP, on_stop);
  }
  return terminal_taken != 0;
}

void give_back() {
  give_terminal_back();
}

const volatile std::sig_atomic_t& interrupt_flag() {
  return interrupted;
}

void wrote(bool ended_a_row) {
  within_row = !ended_a_row;
}

bool take_resume() {
  // A job resumed in the background waits until it is in the foreground
  // again before it draws on the terminal.
  if (!continued || tcgetpgrp(STDOUT_FILENO) != getpgrp()) return false;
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
  constexpr tcflag_t shows_it = ECHO | ECHOCTL | ISIG;
  return (settings.c_lflag & shows_it) == shows_it;
}

}  // namespace console::terminal
