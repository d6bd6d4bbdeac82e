// The keyboard: standard input as keys, read from the host as they are
// needed. It only reports what came; what a key does is the line editor's.
#pragma once

#include <array>
#include <cstddef>

#include "console/host.h"
#include "console/key_decoder.h"

namespace console {

class Keyboard {
 public:
  enum class Status {
    key,          // `key` holds the next key
    ended,        // end of input: no key will come any more
    interrupted,  // Ctrl-C was pressed
    woken,        // a signal cut the wait short (a resume, say): ask again
    failed,       // the input cannot be read
  };
  struct Next {
    Status status;
    Key key{KeyKind::enter};
  };

  // Starts a run: keys come from `host`.
  void start(Host& host);

  // The next key, reading the host when none is waiting.
  Next next_key();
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
