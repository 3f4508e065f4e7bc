// Runs a piece of a program on a fresh headless screen and drives it with
// input the way a user would, for the dialog manager's tests.
#pragma once

#include <functional>
#include <memory>

#include "platform/host/headless/headless_host.h"
#include "platform/kernel/program_entry.h"
#include "platform/windows.h"

namespace qor::testing {

inline std::function<int()>& ProgramBody() {
  static std::function<int()> body;
  return body;
}

inline host::HeadlessHost*& TheScreen() {
  static host::HeadlessHost* screen = nullptr;
  return screen;
}

// Runs `body` as the program's WinMain on a `width` x `height` screen that
// shows ordinary windows at `scale`, and returns the program's exit code.
inline int RunOnScreen(int width, int height, std::function<int()> body, int scale = 1) {
  ProgramBody() = std::move(body);
  auto screen = std::make_unique<host::HeadlessHost>(host::ScreenInfo{width, height, 1, 1});
  screen->SetWindowScale(scale);
  TheScreen() = screen.get();
  const int code = kernel::RunEntryWithHost(
      [](HINSTANCE, HINSTANCE, LPSTR, int) {
        qor::user::RegisterSystemClasses();
        return ProgramBody()();
      },
      std::move(screen), {});
  TheScreen() = nullptr;
  ProgramBody() = nullptr;
  return code;
}

// A key pressed and released on the keyboard.
inline void PressKey(uint16_t virtualKey, uint8_t character = 0) {
  host::InputEvent e;
  e.kind = host::EventKind::kKeyDown;
  e.virtualKey = virtualKey;
  e.character = character;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kKeyUp;
  TheScreen()->PushEvent(e);
}

// The pointer moves to (x, y) on the screen, then the left button goes
// down there and comes up at (upX, upY).
inline void Drag(int x, int y, int upX, int upY) {
  host::InputEvent e;
  e.kind = host::EventKind::kPointerMove;
  e.x = x;
  e.y = y;
  TheScreen()->PushEvent(e);
  e.kind = host::EventKind::kButtonDown;
  TheScreen()->PushEvent(e);
  if (upX != x || upY != y) {
    e.kind = host::EventKind::kPointerMove;
    e.x = upX;
    e.y = upY;
    TheScreen()->PushEvent(e);
  }
  e.kind = host::EventKind::kButtonUp;
  e.x = upX;
  e.y = upY;
  TheScreen()->PushEvent(e);
}
inline void Click(int x, int y) { Drag(x, y, x, y); }

// The centre of a window on the screen.
inline POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{static_cast<int16_t>((r.left + r.right) / 2),
               static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// Runs `action` once, from the message loop that is running `delayMs`
// from now (the modal loop of a dialog opened meanwhile).
inline std::function<void()>& PendingAction() {
  static std::function<void()> action;
  return action;
}
inline void Later(UINT delayMs, std::function<void()> action) {
  PendingAction() = std::move(action);
  SetTimer(0, 0x7001, delayMs, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    auto run = std::move(PendingAction());
    PendingAction() = nullptr;
    if (run) run();
  });
}

// Ends the run with exit code 99 if it is still going after `ms` of the
// screen's clock: a dialog that fails to close must not hang the suite.
inline void Deadline(UINT ms) {
  SetTimer(0, 0x7002, ms, [](HWND, UINT, UINT, DWORD) { kernel::ExitProgram(99); });
}

}  // namespace qor::testing
