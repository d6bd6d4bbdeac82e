// Loaded into a program with LD_PRELOAD by the end-to-end tests: acts out
// Ctrl-C pressed in the moment after the wait for a key found one and
// before the program reads it. As a terminal does at Ctrl-C, the typed input
// is discarded and SIGINT is sent; the program must then see the Ctrl-C
// rather than wait in a read for input that is no longer there. Only the
// first read of a terminal that has input is cut short so.
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <dlfcn.h>
#include <csignal>
#include <cstddef>

namespace {

bool acted = false;

}  // namespace

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name): the
// system's own declaration names its parameters otherwise.
extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  using Read = ssize_t (*)(int, void*, std::size_t);
  static const auto real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
  int waiting = 0;
  if (!acted && isatty(fd) == 1 && ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
    acted = true;
    tcflush(fd, TCIFLUSH);
    kill(getpid(), SIGINT);
  }
  return real(fd, buffer, size);
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
