// Loaded into a program with LD_PRELOAD by test_leak_check.py: makes 4,242
// bytes at load time and drops the only pointer to them, so that the
// program's own leak check at its end has a leak to report.
#include <cstdlib>
#include <cstring>

namespace {

// NOLINTBEGIN(clang-analyzer-unix.Malloc): the leak is the point.
[[gnu::constructor]] void leak_4242_bytes() {
  void* volatile leaked = std::malloc(4242);
  std::memset(leaked, 0x42, 4242);
  leaked = nullptr;
}
// NOLINTEND(clang-analyzer-unix.Malloc)

}  // namespace
