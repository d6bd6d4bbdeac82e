// The scripted host of the tests, set up for one run of a fuzz input: the
// keys and the values to draw come from the input, and the values are taken
// modulo whatever the program asks for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/limits.h"
#include "console/testing/scripted_host.h"

namespace fuzz_host {

using console::testing::ScriptedHost;

// `keys` handed out at most `read_size` bytes at a time, `values` (bytes) as
// the values to draw.
inline ScriptedHost scripted(std::string_view keys, std::size_t read_size, bool terminal_in,
                             bool terminal_out, std::string_view values = {}) {
  ScriptedHost host;
  host.input = keys;
  host.read_size = std::max<std::size_t>(read_size, 1);
  host.terminal_in = terminal_in;
  host.terminal_out = terminal_out;
  for (const char value : values) host.random_values.push_back(static_cast<unsigned char>(value));
  host.any_random_values = true;
  return host;
}

// Runs `flow` as a program on `host` within `limits` and gives its exit
// status.
template <class Flow>
int run(ScriptedHost& host, Flow&& flow, const console::Limits& limits = {}) {
  return console::testing::run_scripted(host, std::forward<Flow>(flow), limits).status;
}

}  // namespace fuzz_host
