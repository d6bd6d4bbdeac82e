#include "console/line_editor.h"

#include "console/cp866.h"

namespace console {

char cp866_or_unknown(char32_t code_point) {
  const auto byte = unicode_to_cp866(code_point);
  // Control characters arriving as multi-byte sequences are not typed text either.
  if (!byte || *byte < 0x20 || *byte == 0x7F) return unknown_character;
  return static_cast<char>(*byte);
}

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
