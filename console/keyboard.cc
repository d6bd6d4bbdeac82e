#include "console/keyboard.h"

#include "console/line_editor.h"
#include "console/stop.h"

namespace console {

void Keyboard::start(Host& host, Screen& screen) {
  host_ = &host;
  screen_ = &screen;
  terminal_ = host.input_is_terminal();
  ended_ = false;
  decoder_ = KeyDecoder{};
  decoded_ = Keys{};
  next_decoded_ = 0;
  input_pos_ = input_len_ = 0;
}

void Keyboard::fill(const std::source_location& where) {
  for (;;) {
    // Everything is out before the program waits, and again after a signal
    // woke it: back from a stop, the flush draws the current row again.
    screen_->flush();
    check_interrupt();
    const Host::ReadResult result = host_->read(input_.data(), input_.size());
    switch (result.status) {
      case Host::ReadStatus::data:
        input_pos_ = 0;
        input_len_ = result.count;
        return;
      case Host::ReadStatus::end:
        ended_ = true;
        return;
      case Host::ReadStatus::interrupted:
        continue;
      case Host::ReadStatus::failed:
        run_time_error(100, where);
    }
  }
}

std::optional<Key> Keyboard::next_key(const std::source_location& where) {
  while (next_decoded_ == decoded_.count) {
    if (ended_) return std::nullopt;
    if (input_pos_ == input_len_) fill(where);
    decoded_ = ended_ ? decoder_.finish()
                      : decoder_.feed(static_cast<unsigned char>(input_[input_pos_++]));
    next_decoded_ = 0;
  }
  return decoded_.keys[static_cast<std::size_t>(next_decoded_++)];
}

std::optional<std::string> Keyboard::read_line(const std::source_location& where) {
  LineEditor editor;
  for (;;) {
    const std::optional<Key> key = next_key(where);
    if (!key && editor.kept.empty()) return std::nullopt;
    switch (editor.apply(key.value_or(Key{KeyKind::enter}), terminal_)) {
      case Edit::none:
        break;
      case Edit::kept:
        screen_->echo(editor.kept.back());
        break;
      case Edit::erased:
        screen_->erase_echo();
        break;
      case Edit::line_ended:
        screen_->end_echo();
        screen_->line_end();
        return std::move(editor.kept);
      case Edit::input_ended:
        ended_ = true;
        return std::nullopt;
      case Edit::interrupted:
        stop_on_interrupt();
    }
  }
}

}  // namespace console
