// Code page 866: the 8-bit character set of every text inside the programs.
//
// Texts are written once as readable UTF-8 literals and become CP866 bytes at
// compile time:  constexpr auto prompt = "Введите число: "_cp866;
// A literal with a character that CP866 lacks does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// Unicode code points of the CP866 bytes 0x80..0xFF; bytes below 0x80 are ASCII.
inline constexpr std::array<char32_t, 128> cp866_upper_half = {
    // 0x80..0x9F: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0..0xAF: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0..0xDF: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0..0xEF: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0..0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ and the no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x2116, 0x00A4, 0x25A0, 0x00A0};

constexpr char32_t cp866_to_unicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : cp866_upper_half[byte - 0x80u];
}

// The CP866 byte of a code point, if it has one. Only ASCII and the upper
// half count: the DOS pictures of the control bytes are not characters here.
constexpr std::optional<unsigned char> unicode_to_cp866(char32_t code_point) {
  if (code_point < 0x80) return static_cast<unsigned char>(code_point);
  for (std::size_t i = 0; i < cp866_upper_half.size(); ++i) {
    if (cp866_upper_half[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

namespace detail {

// Called where a program text cannot become CP866. It is not constexpr, so
// a call in constant evaluation does not compile: the build names the text
// and the reason. (A throw would do the same, but not in a build without
// exceptions.)
[[noreturn]] void bad_program_text(const char* why);

// A string literal as a template argument, so that its conversion can size
// the result at compile time.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  constexpr Utf8Literal(const char (&text)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  constexpr std::size_t size() const { return N - 1; }  // without the closing NUL
};

// Decodes one well-formed UTF-8 sequence at text[pos]; advances pos.
template <std::size_t N>
constexpr char32_t decode_at(const Utf8Literal<N>& text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text.bytes[pos++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) bad_program_text("malformed UTF-8 in a program text");
  char32_t code_point = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (pos >= text.size()) bad_program_text("truncated UTF-8 in a program text");
    code_point = (code_point << 6) | (static_cast<unsigned char>(text.bytes[pos++]) & 0x3Fu);
  }
  return code_point;
}

template <std::size_t N>
constexpr std::size_t code_point_count(const Utf8Literal<N>& text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) decode_at(text, pos);
  return count;
}

}  // namespace detail

// CP866 bytes of a program text, usable wherever a std::string_view is.
template <std::size_t N>
struct Cp866Text {
  std::array<char, N> bytes{};
  constexpr std::string_view view() const { return {bytes.data(), N}; }
  // Implicit on purpose: a text passes wherever a std::string_view is taken.
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr operator std::string_view() const { return view(); }
};

inline namespace literals {

template <detail::Utf8Literal Text>
consteval auto operator""_cp866() {
  constexpr std::size_t length = detail::code_point_count(Text);
  Cp866Text<length> result;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = unicode_to_cp866(detail::decode_at(Text, pos));
    if (!byte)
      detail::bad_program_text("a program text holds a character that code page 866 lacks");
    result.bytes[i] = static_cast<char>(*byte);
  }
  return result;
}

}  // namespace literals
}  // namespace console
