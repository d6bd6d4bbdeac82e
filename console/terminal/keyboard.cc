// The keyboard: bytes read from the host, decoded into keys one at a time.
#include "console/keyboard.h"

namespace console {

void Keyboard::start(Host& host) {
  host_ = &host;
  ended_ = false;
  decoder_ = KeyDecoder{};
  decoded_ = Keys{};
  next_decoded_ = 0;
  input_pos_ = input_len_ = 0;
}

KeyRead Keyboard::next_key() {
  while (next_decoded_ == decoded_.count) {
    if (ended_) return {ReadOutcome::ended};
    if (input_pos_ == input_len_) {
      if (host_->interrupt_flag() != 0) return {ReadOutcome::interrupted};
      const Host::BytesRead read = host_->read(input_.data(), input_.size());
      if (read.outcome == ReadOutcome::ended) {
        ended_ = true;  // a sequence cut short still gives its key
      } else if (read.outcome != ReadOutcome::ready) {
        return {read.outcome};
      } else {
        input_pos_ = 0;
        input_len_ = read.count;
      }
    }
    decoded_ = ended_ ? decoder_.finish()
                      : decoder_.feed(static_cast<unsigned char>(input_[input_pos_++]));
    next_decoded_ = 0;
  }
  return {ReadOutcome::ready, decoded_.keys[static_cast<std::size_t>(next_decoded_++)]};
}

}  // namespace console
