// The keyboard: standard input as keys, read from the host as they are
// needed. It only reports what came; what a key does is the line editor's.
#pragma once

#include <array>
#include <cstddef>

#include "console/host.h"
#include "console/key_decoder.h"

namespace console {

// The next key, when the outcome is ready.
struct KeyRead {
  ReadOutcome outcome;
  Key key{KeyKind::enter};
};

class Keyboard {
 public:
  // Starts a run: keys come from `host`.
  void start(Host& host);

  // The next key, reading the host when none is waiting.
  KeyRead next_key();
  // True when the next key is already here, so next_key will not wait.
  bool key_waiting() const {
    return next_decoded_ < decoded_.count || input_pos_ < input_len_ || ended_;
  }

 private:
  Host* host_ = nullptr;
  bool ended_ = false;  // the input has ended: no key will come any more
  KeyDecoder decoder_;
  Keys decoded_;                  // keys of the last byte, not yet taken
  int next_decoded_ = 0;          // the first of them not yet taken
  std::array<char, 4096> input_;  // bytes read, not yet decoded from `input_pos_` on
  std::size_t input_pos_ = 0;
  std::size_t input_len_ = 0;
};

}  // namespace console
