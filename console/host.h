// The bottom layer of the console: everything that touches the process, the
// terminal and the clock. The real one is SystemHost; tests put a scripted
// keyboard and a virtual screen in its place.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

namespace console {

class Host {
 public:
  enum class ReadStatus {
    data,         // `count` bytes arrived
    end,          // end of input
    interrupted,  // a signal came first; look at interrupt_flag() and try again
    failed,       // the input cannot be read
  };
  struct ReadResult {
    ReadStatus status;
    std::size_t count = 0;
  };

  virtual ~Host() = default;

  virtual bool input_is_terminal() const = 0;
  virtual bool output_is_terminal() const = 0;

  // Waits for at least one byte of standard input.
  virtual ReadResult read(char* buffer, std::size_t size) = 0;
  // Writes all of `bytes` to standard output; false if that failed.
  virtual bool write(std::string_view bytes) = 0;
  // Non-zero once Ctrl-C (Ctrl-Break) has been pressed. The console looks at
  // it in every operation, so it is a flag to read rather than a call.
  virtual const volatile std::sig_atomic_t& interrupt_flag() const = 0;

  // Seeds the generator from the time of day.
  virtual void seed_random() = 0;
  // A uniformly distributed number from 0 to n - 1, n >= 1.
  virtual int random_below(int n) = 0;

  // Ends the program with `status`, leaving the terminal as it was found.
  [[noreturn]] virtual void exit(int status) = 0;
};

}  // namespace console
