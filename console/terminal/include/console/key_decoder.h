// Bytes of standard input (UTF-8) to keys, with characters already in CP866.
#pragma once

#include <array>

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

// The keys that one byte completes: none, one, or two (a broken sequence
// and the byte that broke it).
struct Keys {
  std::array<Key, 2> keys{};
  int count = 0;
  const Key* begin() const;
  const Key* end() const;
};

class KeyDecoder {
 public:
  Keys feed(unsigned char byte);
  // Input has ended: a sequence cut short still counts as one character.
  Keys finish();

 private:
  enum class Escape { none, started, csi, ss3 };
  bool swallowed_by_escape(unsigned char byte);
  void feed_fresh(unsigned char byte, Keys& out);

  Escape escape_ = Escape::none;  // inside a terminal escape sequence (arrow keys...)
  int utf8_missing_ = 0;          // continuation bytes still expected
  int utf8_length_ = 0;           // length of the sequence being decoded
  char32_t utf8_code_point_ = 0;  // bits gathered so far
  bool after_cr_ = false;         // the previous byte was CR, so a LF belongs to it
};

}  // namespace console
