// The console screen through the console API: the screen's escape
// sequences played as cursor and fill operations.
#include "console_output.h"

#include <algorithm>

#include "console_escapes.h"

namespace console {

// The first call only measures and the second fills a string of that length; the explicit byte
// count keeps a terminating zero out. Empty text returns early, as MultiByteToWideChar fails on a
// length of 0.
std::wstring utf16_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

namespace {

// The operations of the screen's sequences on one console.
class ApiConsole final : public CursorConsole {
 public:
  explicit ApiConsole(HANDLE output) : output_(output) {}
  // Only a refused text clears this; a failed cursor or fill operation leaves it true.
  bool ok = true;

  void text(std::string_view utf8) override {
    const std::wstring text = utf16_of(utf8);
    DWORD written = 0;
    if (!text.empty() &&
        !WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
      ok = false;
    }
  }
  void clear_all() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    // Starts at the window's top row, so rows scrolled above it survive: with 80 columns, 300 rows
    // and the window at row 100, 200 * 80 = 16000 cells are filled.
    const COORD home{0, info.srWindow.Top};
    const auto cells =
        static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y - info.srWindow.Top);
    fill(home, cells, info.wAttributes);
    SetConsoleCursorPosition(output_, home);
  }
  void up(int rows) override { move(0, -rows); }
  void right(int columns) override { move(columns, 0); }
  void clear_to_row_end() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    fill(info.dwCursorPosition, static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X),
         info.wAttributes);
  }
  void clear_to_screen_end() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    // With 80 columns, 25 rows and the cursor at column 10 of row 20, counted from 0, this fills
    // 70 + 4 * 80 = 390 cells.
    const auto row_rest = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
    const auto rows_below = static_cast<DWORD>(info.dwSize.Y - info.dwCursorPosition.Y - 1);
    fill(info.dwCursorPosition, row_rest + rows_below * static_cast<DWORD>(info.dwSize.X),
         info.wAttributes);
  }

 private:
  // The fill runs on across row ends and does not move the cursor.
  void fill(COORD from, DWORD cells, WORD attributes) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', cells, from, &done);
    FillConsoleOutputAttribute(output_, attributes, cells, from, &done);
  }
  void move(int columns, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    COORD to = info.dwCursorPosition;
    // Moving right stops at the last column instead of wrapping. Rows need only the lower bound,
    // since up() alone changes them.
    to.X = static_cast<SHORT>(std::min<int>(info.dwSize.X - 1, std::max(0, to.X + columns)));
    to.Y = static_cast<SHORT>(std::max(0, to.Y + rows));
    SetConsoleCursorPosition(output_, to);
  }
  HANDLE output_;
};

}  // namespace

// The ApiConsole lasts for one call, so a sequence cut off between writes has to wait in
// escape_carry_.
bool ConsoleOutput::write(std::string_view bytes) {
  ApiConsole console(output_);
  play_escapes(bytes, escape_carry_, console);
  return console.ok;
}

// Falls back to 80 columns where the handle is no console screen.
int ConsoleOutput::width() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output_, &info) || info.dwSize.X <= 0) return 80;
  return info.dwSize.X;
}

}  // namespace console
