// The console keyboard through the console API: key events, and the lines of
// the console's own editing read as UTF-16.
#include "console_input.h"

#include <algorithm>

namespace console {

namespace {

// UTF-8 of UTF-16 text.
std::string utf8_of(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

Host::BytesRead ConsoleInput::hand_out(char* buffer, std::size_t size) {
  const std::size_t count = std::min(size, pending_.size());
  pending_.copy(buffer, count);
  pending_.erase(0, count);
  return {ReadOutcome::ready, count};
}

Host::BytesRead ConsoleInput::read_keys(char* buffer, std::size_t size) {
  while (pending_.empty()) {
    const HANDLE handles[2] = {interrupt_, input_};
    const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0) return {ReadOutcome::interrupted};
    if (woken != WAIT_OBJECT_0 + 1) return {ReadOutcome::failed};
    // One event at a time, so that what is typed after the dialogue's
    // last Enter stays in the console for the shell.
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &count)) return {ReadOutcome::failed};
    if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) {
      for (WORD i = 0; i < std::max<WORD>(record.Event.KeyEvent.wRepeatCount, 1); ++i) {
        add_key(record.Event.KeyEvent);
      }
    }
  }
  return hand_out(buffer, size);
}

Host::BytesRead ConsoleInput::read_line(char* buffer, std::size_t size) {
  if (pending_.empty()) {
    const HANDLE handles[2] = {interrupt_, input_};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) {
      return {ReadOutcome::interrupted};
    }
    // In UTF-16, so that a typed character arrives as itself whatever the
    // console's code page.
    wchar_t line[256];
    DWORD count = 0;
    if (!ReadConsoleW(input_, line, static_cast<DWORD>(std::size(line)), &count, nullptr)) {
      return {WaitForSingleObject(interrupt_, 0) == WAIT_OBJECT_0 ? ReadOutcome::interrupted
                                                                  : ReadOutcome::failed};
    }
    if (WaitForSingleObject(interrupt_, 0) == WAIT_OBJECT_0) return {ReadOutcome::interrupted};
    if (count == 0 || line[0] == 0x1A) return {ReadOutcome::ended};
    // A line ends with CR LF, which the key decoder takes as one Enter.
    pending_ = utf8_of(line, static_cast<int>(count));
  }
  return hand_out(buffer, size);
}

void ConsoleInput::add_key(const KEY_EVENT_RECORD& key) {
  ConsoleKey typed;
  if (key.wVirtualKeyCode == VK_RETURN) {
    typed.kind = ConsoleKey::Kind::enter;
  } else if (key.wVirtualKeyCode == VK_BACK) {
    typed.kind = ConsoleKey::Kind::backspace;
  }
  typed.unit = static_cast<char16_t>(key.uChar.UnicodeChar);
  typed.modifier = key.wVirtualKeyCode == VK_SHIFT || key.wVirtualKeyCode == VK_CONTROL ||
                   key.wVirtualKeyCode == VK_MENU;
  keys_.add(typed, pending_);
}

void ConsoleInput::wait_for_enter() {
  FlushConsoleInputBuffer(input_);
  for (;;) {
    INPUT_RECORD record{};
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &count) || count == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        record.Event.KeyEvent.wVirtualKeyCode == VK_RETURN) {
      return;
    }
  }
}

}  // namespace console
