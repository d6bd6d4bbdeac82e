// Loaded into a program with LD_PRELOAD by test_terminal_manners.py: acts
// out Ctrl-C pressed in the moment after the wait for a key found one and
// before the program reads it. As a terminal does at Ctrl-C, the typed input
// is discarded and SIGINT is sent; the program must then see the Ctrl-C
// rather than wait in a read for input that is no longer there. Only the
// first such wait, on a terminal, is cut short.
#include <dlfcn.h>
#include <poll.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

namespace {

bool acted = false;

void press_ctrl_c_if_a_key_came(const pollfd* fds, nfds_t count, int ready) {
  if (acted || ready <= 0) return;
  for (nfds_t i = 0; i < count; ++i) {
    if ((fds[i].revents & POLLIN) != 0 && isatty(fds[i].fd) == 1) {
      acted = true;
      tcflush(fds[i].fd, TCIFLUSH);
      kill(getpid(), SIGINT);
      return;
    }
  }
}

void press_ctrl_c_if_a_key_came(int count, const fd_set* ready, int woken) {
  if (acted || woken <= 0 || ready == nullptr) return;
  for (int fd = 0; fd < count; ++fd) {
    if (FD_ISSET(fd, ready) && isatty(fd) == 1) {
      acted = true;
      tcflush(fd, TCIFLUSH);
      kill(getpid(), SIGINT);
      return;
    }
  }
}

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name): the
// system's own declarations name their parameters otherwise.
extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  using Ppoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
  static const auto real = reinterpret_cast<Ppoll>(dlsym(RTLD_NEXT, "ppoll"));
  const int ready = real(fds, count, timeout, mask);
  press_ctrl_c_if_a_key_came(fds, count, ready);
  return ready;
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  using Poll = int (*)(pollfd*, nfds_t, int);
  static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  const int ready = real(fds, count, timeout);
  press_ctrl_c_if_a_key_came(fds, count, ready);
  return ready;
}
extern "C" int pselect(int count, fd_set* readable, fd_set* writable, fd_set* failed,
                       const timespec* timeout, const sigset_t* mask) {
  using Pselect = int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*, const sigset_t*);
  static const auto real = reinterpret_cast<Pselect>(dlsym(RTLD_NEXT, "pselect"));
  const int woken = real(count, readable, writable, failed, timeout, mask);
  press_ctrl_c_if_a_key_came(count, readable, woken);
  return woken;
}

extern "C" int select(int count, fd_set* readable, fd_set* writable, fd_set* failed,
                      timeval* timeout) {
  using Select = int (*)(int, fd_set*, fd_set*, fd_set*, timeval*);
  static const auto real = reinterpret_cast<Select>(dlsym(RTLD_NEXT, "select"));
  const int woken = real(count, readable, writable, failed, timeout);
  press_ctrl_c_if_a_key_came(count, readable, woken);
  return woken;
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
