// What a run may take of the platform.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

// How much of the platform a program may take before it stops with a
// run-time error. A program's main runs with these; tests lower them at the
// run's start to act out exhaustion anywhere.
struct Limits {
  // List cells that may be made in one run (203 beyond them). The heap's own
  // limit is the real one.
  std::size_t cells = SIZE_MAX;
  // Activations of a recursion that may be open at once (202 beyond them).
  // 500 elements never need more than 500, and this many records take under
  // 1 MB of stack even in a sanitized debug build.
  int activations = 4000;
};

}  // namespace console
