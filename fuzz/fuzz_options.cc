// AddressSanitizer's options for the libFuzzer targets (not for the replay
// tests, which keep the defaults of their build).
//
// Stack use after return is checked with a fake stack frame for every call,
// which ASan cleans up at every program end, that is at every input: a
// quarter of the run time of the keyboard target. The flows hand out no
// pointers to their locals, and the sanitized test suite keeps the check.
extern "C" const char* __asan_default_options();   // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_stack_use_after_return=0";
}
