#include "console/line_editor.h"

#include <algorithm>
#include <utility>

namespace console {

Edit LineEditor::apply(Key key, bool terminal) {
  switch (key.kind) {
    case KeyKind::character:
      if (kept.size() >= max_length) return Edit::none;  // a full line ignores further keys
      kept.push_back(key.ch);
      return Edit::kept;
    case KeyKind::backspace:
      if (kept.empty()) return Edit::none;
      kept.pop_back();
      return Edit::erased;
    case KeyKind::enter:
      return Edit::line_ended;
    case KeyKind::interrupt:
      return Edit::interrupted;
    case KeyKind::end_of_text:
      return terminal && kept.empty() ? Edit::input_ended : Edit::none;
  }
  return Edit::none;
}

namespace {

// A tab shows as one blank.
std::string shown(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

}  // namespace

LineRead read_line(Keyboard& keyboard, Screen& screen, Echo echo, bool terminal_keys) {
  LineEditor editor;
  // The line stops short: whatever the program echoes only at the end is
  // shown as typed so far.
  const auto stopped = [&](LineRead::Status status) {
    if (echo == Echo::whole_line) screen.put(shown(editor.kept));
    return LineRead{status, std::move(editor.kept)};
  };
  bool input_ended = false;  // within the line, which then ends as with Enter
  for (;;) {
    // Everything is out before the program waits, and again after a signal
    // woke it: back from a stop, the flush draws the current row again. A
    // failed write is the caller's to see (Screen::failed).
    if (!keyboard.key_waiting()) static_cast<void>(screen.flush());
    const Keyboard::Next next = keyboard.next_key();
    Key key = next.key;
    switch (next.status) {
      case Keyboard::Status::key:
        break;
      case Keyboard::Status::woken:
        continue;
      case Keyboard::Status::interrupted:
        return stopped(LineRead::Status::interrupted);
      case Keyboard::Status::failed:
        return stopped(LineRead::Status::failed);
      case Keyboard::Status::ended:
        if (editor.kept.empty()) return {LineRead::Status::ended, {}};
        key = Key{KeyKind::enter};
        input_ended = true;
        break;
    }
    switch (editor.apply(key, terminal_keys)) {
      case Edit::none:
        break;
      case Edit::kept:
        if (echo == Echo::immediate) screen.put(shown(std::string(1, editor.kept.back())));
        break;
      case Edit::erased:
        if (echo == Echo::immediate) screen.erase_last();
        break;
      case Edit::line_ended:
        if (echo == Echo::whole_line) screen.put(shown(editor.kept));
        // A terminal whose own editing showed the line also showed its
        // Enter, but no line end for input that ended within the line.
        if (echo == Echo::terminal && !input_ended) {
          screen.line_ended_by_terminal();
        } else {
          screen.line_end();
        }
        return {LineRead::Status::line, std::move(editor.kept)};
      case Edit::input_ended:
        return {LineRead::Status::ended, {}};
      case Edit::interrupted:
        return stopped(LineRead::Status::interrupted);
    }
  }
}

}  // namespace console
