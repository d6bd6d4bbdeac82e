/*
 * Turns the host's bytes into keys, one per call: next_key first hands out keys already decoded,
 * then decodes buffered bytes, and reads the host only when both run out. start must come first,
 * as it sets the host.
 */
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

Keyboard::Next Keyboard::next_key() {
  while (next_decoded_ == decoded_.count) {
    if (ended_) return {Status::ended};
    if (input_pos_ == input_len_) {
      // Checked only once the buffer is empty, so keys already read still go out before Ctrl-C is
      // reported.
      if (host_->interrupt_flag() != 0) return {Status::interrupted};
      const Host::ReadResult result = host_->read(input_.data(), input_.size());
      switch (result.status) {
        case Host::ReadStatus::data:
          input_pos_ = 0;
          input_len_ = result.count;
          break;
        case Host::ReadStatus::end:
          ended_ = true;
          break;
        case Host::ReadStatus::interrupted:
          if (host_->interrupt_flag() != 0) return {Status::interrupted};
          return {Status::woken};
        case Host::ReadStatus::failed:
          return {Status::failed};
      }
    }
    // At the end of input, finish runs once: its keys are handed out first, and the next pass or
    // call then reports ended.
    decoded_ = ended_ ? decoder_.finish()
                      : decoder_.feed(static_cast<unsigned char>(input_[input_pos_++]));
    next_decoded_ = 0;
  }
  return {Status::key, decoded_.keys[static_cast<std::size_t>(next_decoded_++)]};
}

}  // namespace console
