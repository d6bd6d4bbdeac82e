// The line editor: the typed line, each key's effect on it and on its echo.
#include "console/line_editor.h"

#include <algorithm>
#include <utility>

namespace console {

namespace {

// A tab shows as one blank.
std::string shown(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  return text;
}

}  // namespace

std::optional<ReadOutcome> LineEditor::apply(Key key) {
  switch (key.kind) {
    case KeyKind::character:
      if (text_.size() >= max_length) break;  // a full line ignores further keys
      text_.push_back(key.ch);
      if (echo_ == Echo::immediate) screen_.put(shown(std::string(1, key.ch)));
      break;
    case KeyKind::backspace:
      if (text_.empty()) break;
      text_.pop_back();
      if (echo_ == Echo::immediate) screen_.erase_last();
      break;
    case KeyKind::enter:
      end_line(echo_ == Echo::terminal);
      return ReadOutcome::ready;
    case KeyKind::interrupt:
      stop_short();
      return ReadOutcome::interrupted;
    case KeyKind::end_of_text:
      if (terminal_keys_ && text_.empty()) return ReadOutcome::ended;
      break;
  }
  return std::nullopt;
}

void LineEditor::end_with_input() {
  end_line(false);
}

void LineEditor::stop_short() {
  if (echo_ == Echo::whole_line) screen_.put(shown(text_));
}

void LineEditor::end_line(bool shown_by_terminal) {
  if (echo_ == Echo::whole_line) screen_.put(shown(text_));
  // A terminal whose own editing showed the line also showed its Enter.
  if (shown_by_terminal) {
    screen_.line_ended_by_terminal();
  } else {
    screen_.line_end();
  }
}

LineRead edit_line(Keyboard& keyboard, Screen& screen, Echo echo, bool terminal_keys) {
  LineEditor editor(screen, echo, terminal_keys);
  for (;;) {
    // Everything is out before the program waits, and again after a signal
    // woke it: back from a stop, the flush draws the current row again. A
    // failed write is the caller's to see (Screen::failed).
    if (!keyboard.key_waiting()) screen.flush();
    const KeyRead next = keyboard.next_key();
    std::optional<ReadOutcome> done;
    switch (next.outcome) {
      case ReadOutcome::ready:
        done = editor.apply(next.key);
        break;
      case ReadOutcome::woken:
        break;
      case ReadOutcome::ended:
        if (editor.text().empty()) return {ReadOutcome::ended, {}};
        editor.end_with_input();
        done = ReadOutcome::ready;
        break;
      case ReadOutcome::interrupted:
      case ReadOutcome::failed:
        editor.stop_short();
        done = next.outcome;
        break;
    }
    if (done) return {*done, editor.take_text()};  // empty when it ended
  }
}

}  // namespace console
