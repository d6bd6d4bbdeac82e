// Keyboard input, in two layers that touch no device:
//  - KeyDecoder turns the bytes of standard input (UTF-8) into keys, with
//    characters already in CP866;
//  - LineEditor holds the line being typed and says what each key did, so
//    that the caller can echo it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

enum class KeyKind {
  character,    // `ch` holds its CP866 byte; a tab arrives as '\t'
  enter,        // CR, LF or CR LF
  backspace,    // 0x08 or 0x7F
  interrupt,    // Ctrl-C (0x03)
  end_of_text,  // Ctrl-D (0x04): end of input on an empty terminal line
};

struct Key {
  KeyKind kind;
  char ch = 0;
};

// Stands for every character that has no CP866 form and for every broken
// UTF-8 sequence. It is no digit, so a number containing it is refused.
inline constexpr char unknown_character = '?';

class KeyDecoder {
 public:
  // Feeds one byte of input; calls emit(Key) for each key it completes
  // (at most two: a broken sequence and the byte that broke it).
  template <class Emit>
  void feed(unsigned char byte, Emit&& emit);

  // Input has ended: a sequence cut short still counts as one character.
  template <class Emit>
  void finish(Emit&& emit);

 private:
  enum class Escape { none, started, csi, ss3 };
  template <class Emit>
  void feed_fresh(unsigned char byte, Emit&& emit);

  Escape escape_ = Escape::none;  // inside a terminal escape sequence (arrow keys...)
  int utf8_missing_ = 0;          // continuation bytes still expected
  int utf8_length_ = 0;           // length of the sequence being decoded
  char32_t utf8_code_point_ = 0;  // bits gathered so far
  bool after_cr_ = false;         // the previous byte was CR, so a LF belongs to it
};

// What one key did to the line.
enum class Edit {
  none,         // ignored: line full, nothing to erase, or a control key
  kept,         // the key's character was appended
  erased,       // the last character was removed
  line_ended,   // Enter: the line is complete
  input_ended,  // end of input on an empty line
  interrupted,  // Ctrl-C
};

struct LineEditor {
  static constexpr std::size_t max_length = 126;

  std::string kept;  // CP866 characters of the line so far, tabs included

  // `terminal` tells whether Ctrl-D counts as end of input.
  Edit apply(Key key, bool terminal);
};

// Decodes one UTF-8 sequence's code point into CP866, or unknown_character.
char cp866_or_unknown(char32_t code_point);

template <class Emit>
void KeyDecoder::feed(unsigned char byte, Emit&& emit) {
  switch (escape_) {
    case Escape::none:
      break;
    case Escape::started:
      escape_ = byte == '[' ? Escape::csi : byte == 'O' ? Escape::ss3 : Escape::none;
      if (escape_ != Escape::none) return;
      break;  // ESC and another key (Alt+key): the key stands for itself
    case Escape::csi:
      if (byte >= 0x20 && byte <= 0x3F) return;  // parameters and intermediates
      escape_ = Escape::none;
      if (byte >= 0x40 && byte <= 0x7E) return;  // final byte
      break;
    case Escape::ss3:
      escape_ = Escape::none;
      if (byte >= 0x20 && byte <= 0x7E) return;
      break;
  }

  if (utf8_missing_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      utf8_code_point_ = (utf8_code_point_ << 6) | (byte & 0x3Fu);
      if (--utf8_missing_ > 0) return;
      static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
      const bool valid = utf8_code_point_ >= smallest[utf8_length_] &&
                         utf8_code_point_ <= 0x10FFFF &&
                         (utf8_code_point_ < 0xD800 || utf8_code_point_ > 0xDFFF);
      emit(Key{KeyKind::character, valid ? cp866_or_unknown(utf8_code_point_) : unknown_character});
      return;
    }
    utf8_missing_ = 0;
    emit(Key{KeyKind::character, unknown_character});
  }
  feed_fresh(byte, emit);
}

template <class Emit>
void KeyDecoder::feed_fresh(unsigned char byte, Emit&& emit) {
  const bool lf_of_crlf = after_cr_ && byte == '\n';
  after_cr_ = byte == '\r';
  if (lf_of_crlf) return;

  if (byte >= 0x80) {
    utf8_length_ = byte >= 0xC2 && byte <= 0xDF   ? 2
                   : byte >= 0xE0 && byte <= 0xEF ? 3
                   : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                  : 0;
    if (utf8_length_ == 0) {
      emit(Key{KeyKind::character, unknown_character});  // stray continuation or invalid lead
      return;
    }
    utf8_missing_ = utf8_length_ - 1;
    utf8_code_point_ = byte & (0x7Fu >> utf8_length_);
    return;
  }
  switch (byte) {
    case '\r':
    case '\n':
      emit(Key{KeyKind::enter});
      return;
    case 0x08:
    case 0x7F:
      emit(Key{KeyKind::backspace});
      return;
    case 0x03:
      emit(Key{KeyKind::interrupt});
      return;
    case 0x04:
      emit(Key{KeyKind::end_of_text});
      return;
    case 0x1B:
      escape_ = Escape::started;
      return;
    case '\t':
      emit(Key{KeyKind::character, '\t'});
      return;
    default:
      if (byte >= 0x20) emit(Key{KeyKind::character, static_cast<char>(byte)});
      return;  // other control bytes are ignored
  }
}

template <class Emit>
void KeyDecoder::finish(Emit&& emit) {
  escape_ = Escape::none;
  if (utf8_missing_ > 0) {
    utf8_missing_ = 0;
    emit(Key{KeyKind::character, unknown_character});
  }
}

}  // namespace console
