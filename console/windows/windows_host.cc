// The console on the process's own standard input and output (Windows):
// pipes and files as bytes, a console's keyboard and screen through the
// console API (console_input.h, console_output.h), Ctrl-C and Ctrl-Break
// through a control handler. The Ctrl-C flag, the clock, the generator and
// the ending are every platform's (console/system_host.h).
//
// A console keyboard is read as key events, each turned into the UTF-8
// bytes, CR and control bytes that a POSIX terminal would send
// (console_keys.h), so that the layers above read the same input on either
// system. A console screen gets UTF-16 text, and the screen's escape
// sequences become the console's own cursor and fill operations
// (console_escapes.h), which every console acts on.
#include <windows.h>

#include <string_view>

#include "console/system_host.h"
#include "console_input.h"
#include "console_output.h"

namespace console {

namespace {

// Shared with the control handler, which runs on a thread of its own.
HANDLE interrupt_event = nullptr;  // set by the handler, so that a wait for a key ends
HANDLE handler_thread = nullptr;   // the thread of the Ctrl-C handler, once it ran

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

// True while the console's own line editing reads the keys (the output is
// a pipe or a file).
volatile std::sig_atomic_t console_edits_lines = 0;

// The console's line editing waits for Enter even after Ctrl-C; an Enter
// put into its input ends the line, so that the program sees the Ctrl-C at
// once.
void end_the_console_line() {
  INPUT_RECORD enter[2]{};
  for (INPUT_RECORD& record : enter) {
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    record.Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  enter[0].Event.KeyEvent.bKeyDown = TRUE;
  DWORD written = 0;
  WriteConsoleInputW(found.input, enter, 2, &written);
}

BOOL WINAPI on_control(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // The program ends only once this thread has: a process that ends
      // under a handler still at work is killed outright by Wine.
      DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &handler_thread,
                      SYNCHRONIZE, FALSE, 0);
      SystemHost::interrupted = 1;
      SetEvent(interrupt_event);
      if (console_edits_lines) end_the_console_line();
      return TRUE;  // the program stops itself, at its next console operation
    default:
      // The window is closing, the user logging off: the default action
      // ends the process, with the consoles as they were.
      give_consoles_back();
      return FALSE;
  }
}

// The standard handles and the event of Ctrl-C, found before anything uses
// them.
bool find_handles() {
  found.input = GetStdHandle(STD_INPUT_HANDLE);
  found.output = GetStdHandle(STD_OUTPUT_HANDLE);
  interrupt_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return interrupt_event != nullptr;
}

class WindowsHost final : public SystemHost {
 public:
  WindowsHost() {
    SetConsoleCtrlHandler(on_control, TRUE);
    found.output_console = GetConsoleMode(found.output, &found.output_mode) != 0;
    found.input_console = GetConsoleMode(found.input, &found.input_mode) != 0;
    if (found.output_console) {
      // A line feed returns the carriage too, and a full row wraps.
      constexpr DWORD wanted = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
      SetConsoleMode(found.output, found.output_mode | wanted);
    }
    if (found.input_console && found.output_console) {
      // Keys one at a time with no echo: the program does its own editing
      // on the console it writes to. Processed input stays on, so that
      // Ctrl-C comes to the handler. Into a pipe or a file, the console's
      // own line editing and echo stay, so that the typing shows.
      constexpr DWORD keys_only = ENABLE_PROCESSED_INPUT;
      keys_ = SetConsoleMode(found.input, keys_only) != 0;
    }
    console_edits_lines = found.input_console && !keys_;
  }

  bool input_is_terminal() const override { return found.input_console; }
  bool output_is_terminal() const override { return found.output_console; }
  // A console whose own line editing could not be switched off shows the
  // line as it is typed and hands it over whole.
  bool terminal_echoes_input() const override {
    return found.input_console && found.output_console && !keys_;
  }

  BytesRead read(char* buffer, std::size_t size) override {
    if (keys_) return keyboard_.read_keys(buffer, size);
    if (found.input_console) return keyboard_.read_line(buffer, size);
    DWORD count = 0;
    if (!ReadFile(found.input, buffer, static_cast<DWORD>(size), &count, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {ReadOutcome::ended};
      if (interrupted) return {ReadOutcome::interrupted};
      return {ReadOutcome::failed};
    }
    if (count == 0) return {ReadOutcome::ended};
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
    return screen_.write(bytes);
  }

  int terminal_width() override { return screen_.width(); }

 private:
  // The program ends only once the Ctrl-C handler's thread has.
  void give_back() override {
    if (handler_thread != nullptr) WaitForSingleObject(handler_thread, 1000);
    give_consoles_back();
  }

  // Alone on its console, the program was started from Explorer, and its
  // window closes as it ends: a run-time error's message waits there for
  // Enter, so that it can be read.
  void before_end(int status) override {
    const bool run_time_error = status != 0 && status != 255;
    DWORD processes[2];
    if (run_time_error && found.input_console && found.output_console &&
        GetConsoleProcessList(processes, 2) == 1) {
      screen_.write("Press Enter to close this window.");
      keyboard_.wait_for_enter();
    }
  }

  bool found_handles_ = find_handles();  // first: the members below use them
  bool keys_ = false;                    // the console keyboard is read as key events
  ConsoleInput keyboard_{found.input, interrupt_event};
  ConsoleOutput screen_{found.output};
};

}  // namespace

SystemHost& system_host() {
  static WindowsHost host;
  return host;
}

}  // namespace console
