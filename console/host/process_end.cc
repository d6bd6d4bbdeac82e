// What sanitizer and coverage builds do as a process ends.
#include "process_end.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORTDEMO_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SORTDEMO_LEAK_CHECK 1
#endif

#if defined(SORTDEMO_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

#if defined(SORTDEMO_COVERAGE)
extern "C" int __llvm_profile_write_file(void);  // NOLINT(bugprone-reserved-identifier)
#endif

namespace console {

void before_process_end() {
#if defined(SORTDEMO_COVERAGE)
  // First, so that a run that leaks still counts for coverage.
  __llvm_profile_write_file();
#endif
#if defined(SORTDEMO_LEAK_CHECK)
  // Everything the program made is still reachable here: from the globals,
  // or from the frames of a flow that stopped in the middle.
  __lsan_do_leak_check();
#endif
}

}  // namespace console
