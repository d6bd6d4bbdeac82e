// The console on the process's own standard input and output (Windows):
// a console's keys and screen through the console API, pipes and files as
// bytes, Ctrl-C and Ctrl-Break through a control handler, the clock and the
// generator.
//
// A console keyboard is read as key events, each turned into the UTF-8
// bytes, CR and control bytes that a POSIX terminal would send
// (console_keys.h), so that the layers above read the same input on either
// system. A console screen gets
// UTF-16 text; where it takes virtual-terminal sequences, the screen's
// escape sequences go with the text, and where it refuses them, they become
// the console's own cursor and fill operations (console_escapes.h).
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "console/clock_random.h"
#include "console/process_end.h"
#include "console/system_host.h"
#include "console/windows/console_escapes.h"
#include "console/windows/console_keys.h"

namespace console {

namespace {

// Shared with the control handler, which runs on a thread of its own.
volatile std::sig_atomic_t interrupted = 0;
HANDLE interrupt_event = nullptr;  // set by the handler, so that a wait for a key ends

// The consoles' modes as found, put back on every way out.
struct Found {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool input_console = false;
  bool output_console = false;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
};
Found found;

void give_consoles_back() {
  if (found.input_console) SetConsoleMode(found.input, found.input_mode);
  if (found.output_console) SetConsoleMode(found.output, found.output_mode);
}

BOOL WINAPI on_control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      interrupted = 1;
      SetEvent(interrupt_event);
      return TRUE;  // the program stops itself, at its next console operation
    default:
      // The window is closing, the user logging off: the default action
      // ends the process, with the consoles as they were.
      give_consoles_back();
      return FALSE;
  }
}

// UTF-16 of UTF-8 text.
std::wstring utf16_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

// A console screen that refuses virtual-terminal sequences, worked through
// the console API.
class ApiConsole final : public CursorConsole {
 public:
  explicit ApiConsole(HANDLE output) : output_(output) {}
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
    const auto row_rest = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
    const auto rows_below = static_cast<DWORD>(info.dwSize.Y - info.dwCursorPosition.Y - 1);
    fill(info.dwCursorPosition, row_rest + rows_below * static_cast<DWORD>(info.dwSize.X),
         info.wAttributes);
  }

 private:
  void fill(COORD from, DWORD cells, WORD attributes) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(output_, L' ', cells, from, &done);
    FillConsoleOutputAttribute(output_, attributes, cells, from, &done);
  }
  void move(int columns, int rows) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output_, &info)) return;
    COORD to = info.dwCursorPosition;
    to.X = static_cast<SHORT>(std::min<int>(info.dwSize.X - 1, std::max(0, to.X + columns)));
    to.Y = static_cast<SHORT>(std::max(0, to.Y + rows));
    SetConsoleCursorPosition(output_, to);
  }
  HANDLE output_;
};

class WindowsHost final : public Host {
 public:
  WindowsHost() {
    found.input = GetStdHandle(STD_INPUT_HANDLE);
    found.output = GetStdHandle(STD_OUTPUT_HANDLE);
    interrupt_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(on_control, TRUE);
    // An exception that nothing catches ends the program with an abort, the
    // consoles given back first.
    std::set_terminate([] {
      give_consoles_back();
      std::abort();
    });
    found.output_console = GetConsoleMode(found.output, &found.output_mode) != 0;
    found.input_console = GetConsoleMode(found.input, &found.input_mode) != 0;
    if (found.output_console) {
      // Virtual-terminal sequences where the console takes them; a line
      // feed still returns the carriage.
      constexpr DWORD wanted = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
      virtual_terminal_ = SetConsoleMode(found.output, found.output_mode | wanted |
                                                           ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
      if (!virtual_terminal_) SetConsoleMode(found.output, found.output_mode | wanted);
    }
    if (found.input_console && found.output_console) {
      // Keys one at a time with no echo: the program does its own editing
      // on the console it writes to. Processed input stays on, so that
      // Ctrl-C comes to the handler. Into a pipe or a file, the console's
      // own line editing and echo stay, so that the typing shows.
      constexpr DWORD keys_only = ENABLE_PROCESSED_INPUT;
      keys_ = SetConsoleMode(found.input, keys_only) != 0;
    }
  }

  bool input_is_terminal() const override { return found.input_console; }
  bool output_is_terminal() const override { return found.output_console; }
  // A console whose own line editing could not be switched off shows the
  // line as it is typed and hands it over whole.
  bool terminal_echoes_input() const override {
    return found.input_console && found.output_console && !keys_;
  }

  BytesRead read(char* buffer, std::size_t size) override {
    if (keys_) return read_keys(buffer, size);
    if (found.input_console) {
      const HANDLE handles[2] = {interrupt_event, found.input};
      if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) {
        return {ReadOutcome::interrupted};
      }
    }
    DWORD count = 0;
    if (!ReadFile(found.input, buffer, static_cast<DWORD>(size), &count, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {ReadOutcome::ended};
      if (interrupted) return {ReadOutcome::interrupted};
      return {ReadOutcome::failed};
    }
    if (count == 0) return {ReadOutcome::ended};
    // A console in line mode ends a line with CR LF, which the decoder takes
    // as one Enter; a line that starts with Ctrl-Z is end of input there.
    if (found.input_console && buffer[0] == '\x1a') return {ReadOutcome::ended};
    return {ReadOutcome::ready, count};
  }

  bool write(std::string_view bytes) override {
    if (!found.output_console) {
      // Pipes and files get the bytes as they are: LF line ends, UTF-8.
      while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(found.output, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) ||
            written == 0) {
          return false;
        }
        bytes.remove_prefix(written);
      }
      return true;
    }
    if (virtual_terminal_) {
      const std::wstring text = utf16_of(bytes);
      DWORD written = 0;
      return text.empty() || WriteConsoleW(found.output, text.data(),
                                           static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    }
    ApiConsole console(found.output);
    play_escapes(bytes, escape_carry_, console);
    return console.ok;
  }

  int terminal_width() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(found.output, &info) || info.dwSize.X <= 0) return 80;
    return info.dwSize.X;
  }

  std::int64_t clock_ms() override { return static_cast<std::int64_t>(GetTickCount64()); }

  const volatile std::sig_atomic_t& interrupt_flag() const override { return interrupted; }

  void seed_random() override { random_.seed_from_clock(); }
  int random_below(int n) override { return random_.below(n); }

  [[noreturn]] void exit(int status) override {
    give_consoles_back();
    // Alone on its console, the program was started from Explorer, and its
    // window closes as it ends: a run-time error's message waits there for
    // Enter, so that it can be read.
    const bool run_time_error = status != 0 && status != 255;
    DWORD processes[2];
    if (run_time_error && found.input_console && found.output_console &&
        GetConsoleProcessList(processes, 2) == 1) {
      wait_for_enter();
    }
    before_process_end();
    std::_Exit(status);
  }

 private:
  // Keys of the console keyboard as the bytes a terminal sends; waits for at
  // least one, or for Ctrl-C.
  BytesRead read_keys(char* buffer, std::size_t size) {
    while (pending_.empty()) {
      const HANDLE handles[2] = {interrupt_event, found.input};
      const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
      if (woken == WAIT_OBJECT_0) return {ReadOutcome::interrupted};
      if (woken != WAIT_OBJECT_0 + 1) return {ReadOutcome::failed};
      // One event at a time, so that what is typed after the dialogue's
      // last Enter stays in the console for the shell.
      INPUT_RECORD record{};
      DWORD count = 0;
      if (!ReadConsoleInputW(found.input, &record, 1, &count)) return {ReadOutcome::failed};
      if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
        for (WORD i = 0; i < std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); ++i) {
          add_key(record.Event.KeyEvent);
        }
      }
    }
    const std::size_t count = std::min(size, pending_.size());
    pending_.copy(buffer, count);
    pending_.erase(0, count);
    return {ReadOutcome::ready, count};
  }

  void add_key(const KEY_EVENT_RECORD& key) {
    ConsoleKey typed;
    if (key.wVirtualKeyCode == VK_RETURN) {
      typed.kind = ConsoleKey::Kind::enter;
    } else if (key.wVirtualKeyCode == VK_BACK) {
      typed.kind = ConsoleKey::Kind::backspace;
    }
    typed.unit = static_cast<char16_t>(key.uChar.UnicodeChar);
    typed.modifier = key.wVirtualKeyCode == VK_SHIFT || key.wVirtualKeyCode == VK_CONTROL ||
                     key.wVirtualKeyCode == VK_MENU;
    keys_of_console_.add(typed, pending_);
  }

  void wait_for_enter() {
    FlushConsoleInputBuffer(found.input);
    for (;;) {
      INPUT_RECORD record{};
      DWORD count = 0;
      if (!ReadConsoleInputW(found.input, &record, 1, &count) || count == 0) return;
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
          record.Event.KeyEvent.wVirtualKeyCode == VK_RETURN) {
        return;
      }
    }
  }

  bool virtual_terminal_ = false;  // the console screen takes escape sequences itself
  bool keys_ = false;              // the console keyboard is read as key events
  ConsoleKeys keys_of_console_;    // their bytes, as a terminal sends them
  std::string pending_;            // bytes of keys read, not yet handed out
  std::string escape_carry_;       // a sequence cut off at the end of a write
  ClockRandom random_;
};

}  // namespace

Host& system_host() {
  static WindowsHost host;
  return host;
}

}  // namespace console
