// The keyboard: standard input as keys, and a whole line typed through the
// line editor with its echo on the screen.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <source_location>
#include <string>

#include "console/host.h"
#include "console/key_decoder.h"
#include "console/screen.h"

namespace console {

class Keyboard {
 public:
  // Starts a run: keys come from `host`, their echo goes to `screen`.
  void start(Host& host, Screen& screen);

  // One line, typed, edited and echoed up to its Enter. Input that ends
  // within a line ends that line as Enter would; empty once the input has
  // ended before anything was typed on the line. A failed read is run-time
  // error 100 at `where`; Ctrl-C stops the program.
  std::optional<std::string> read_line(const std::source_location& where);

 private:
  // The next key; empty once the input has ended.
  std::optional<Key> next_key(const std::source_location& where);
  // Brings more input into the buffer; sets `ended_` at end of input.
  void fill(const std::source_location& where);

  Host* host_ = nullptr;
  Screen* screen_ = nullptr;
  bool terminal_ = false;  // Ctrl-D on an empty line ends the input
  bool ended_ = false;     // the input has ended: no key will come any more
  KeyDecoder decoder_;
  Keys decoded_;                  // keys of the last byte, not yet taken
  int next_decoded_ = 0;          // the first of them not yet taken
  std::array<char, 4096> input_;  // bytes read, not yet decoded from `input_pos_` on
  std::size_t input_pos_ = 0;
  std::size_t input_len_ = 0;
};

}  // namespace console
