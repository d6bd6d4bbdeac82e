// A program: its flow run on a host, from the first operation to the way
// out. Every main() and every test of a whole program starts here.
#pragma once

#include <new>
#include <utility>

#include "console/host.h"
#include "console/run.h"
#include "console/stop.h"

namespace console {

// Runs a program's flow (any callable) on `host` within `limits` and ends
// the program with status 0 when the flow returns. Every other way out
// (run-time error, memory that runs out, Ctrl-C, a failed write) also ends
// in host.exit().
template <class Flow>
[[noreturn]] void run_program(Host& host, Flow&& flow, const Limits& limits = {}) {
  begin_run(host, limits);
  std::set_new_handler(stop_on_memory_exhausted);
  std::forward<Flow>(flow)();
  stop_at_end();
}

}  // namespace console
