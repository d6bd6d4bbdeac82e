// What a build with sanitizers or coverage does at the end of a process.
// Those run by themselves from exit handlers, which std::_Exit skips; the
// system host ends every run with std::_Exit, so it calls this first.
#pragma once

namespace console {

// Under AddressSanitizer, the leak check: leaks are reported and the process
// ends with a failure status there and then. With coverage, the profile is
// written. In other builds, nothing.
void before_process_end();

}  // namespace console
