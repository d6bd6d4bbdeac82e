// The key decoder: bytes of standard input, one at a time, into keys.
#include "console/key_decoder.h"

#include "console/cp866.h"

namespace console {

namespace {

void add(Keys& out, Key key) {
  out.keys[static_cast<std::size_t>(out.count++)] = key;
}

Key character(char ch) {
  return Key{KeyKind::character, ch};
}

// A decoded code point as typed text: its CP866 byte, or unknown_character.
// Control characters that arrive as multi-byte sequences are not text either.
char cp866_or_unknown(char32_t code_point) {
  const auto byte = unicode_to_cp866(code_point);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return unknown_character;
  return static_cast<char>(*byte);
}

}  // namespace

const Key* Keys::begin() const {
  return keys.data();
}
const Key* Keys::end() const {
  return keys.data() + count;
}

// Arrow and function keys arrive as ESC [ ... final or ESC O x, and are
// dropped whole. ESC followed by anything else (Alt+key) is that key alone.
bool KeyDecoder::swallowed_by_escape(unsigned char byte) {
  switch (escape_) {
    case Escape::none:
      return false;
    case Escape::started:
      escape_ = byte == '[' ? Escape::csi : byte == 'O' ? Escape::ss3 : Escape::none;
      return escape_ != Escape::none;
    case Escape::csi:
      if (byte >= 0x20 && byte <= 0x3F) return true;  // parameters and intermediates
      escape_ = Escape::none;
      return byte >= 0x40 && byte <= 0x7E;  // the final byte
    case Escape::ss3:
      escape_ = Escape::none;
      return byte >= 0x20 && byte <= 0x7E;
  }
  return false;
}

Keys KeyDecoder::feed(unsigned char byte) {
  Keys out;
  if (swallowed_by_escape(byte)) return out;

  if (utf8_missing_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      utf8_code_point_ = (utf8_code_point_ << 6) | (byte & 0x3Fu);
      if (--utf8_missing_ > 0) return out;
      // Overlong forms, surrogates and code points past U+10FFFF are broken.
      static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
      const bool valid = utf8_code_point_ >= smallest[utf8_length_] &&
                         utf8_code_point_ <= 0x10FFFF &&
                         (utf8_code_point_ < 0xD800 || utf8_code_point_ > 0xDFFF);
      add(out, character(valid ? cp866_or_unknown(utf8_code_point_) : unknown_character));
      return out;
    }
    utf8_missing_ = 0;
    add(out, character(unknown_character));  // cut short by `byte`, which counts for itself
  }
  feed_fresh(byte, out);
  return out;
}

void KeyDecoder::feed_fresh(unsigned char byte, Keys& out) {
  const bool lf_of_crlf = after_cr_ && byte == '\n';
  after_cr_ = byte == '\r';
  if (lf_of_crlf) return;

  if (byte >= 0x80) {
    utf8_length_ = byte >= 0xC2 && byte <= 0xDF   ? 2
                   : byte >= 0xE0 && byte <= 0xEF ? 3
                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                  : 0;
    if (utf8_length_ == 0) {
      add(out, character(unknown_character));  // stray continuation or invalid lead
      return;
    }
    utf8_missing_ = utf8_length_ - 1;
    utf8_code_point_ = byte & (0x7Fu >> utf8_length_);
    return;
  }
  switch (byte) {
    case '\r':
    case '\n':
      add(out, Key{KeyKind::enter});
      return;
    case 0x08:
    case 0x7F:
      add(out, Key{KeyKind::backspace});
      return;
    case 0x03:
      add(out, Key{KeyKind::interrupt});
      return;
    case 0x04:
      add(out, Key{KeyKind::end_of_text});
      return;
    case 0x1B:
      escape_ = Escape::started;
      return;
    case '\t':
      add(out, character('\t'));
      return;
    default:
      if (byte >= 0x20) add(out, character(static_cast<char>(byte)));
      return;  // other control bytes are ignored
  }
}

Keys KeyDecoder::finish() {
  Keys out;
  escape_ = Escape::none;
  if (utf8_missing_ > 0) {
    utf8_missing_ = 0;
    add(out, character(unknown_character));
  }
  return out;
}

}  // namespace console
