#include "console/line_editor.h"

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

}  // namespace console
