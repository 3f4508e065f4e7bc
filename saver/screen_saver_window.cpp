// SPDX-License-Identifier: MIT
#include "saver/screen_saver_window.h"

#include <iterator>

#include "platform/objects/application.h"
#include "platform/user/keyboard_privacy.h"
#include "saver/unlock_prompt.h"

namespace qor::saver {
namespace {
const objects::ResponseEntry kSaverMessages[] = {
    {WM_SYSCOMMAND, objects::Respond(&ScreenSaverWindow::OnSysCommand)},
};
}  // namespace

const objects::ResponseTable ScreenSaverWindow::responses = {
    &objects::Window::responses, kSaverMessages, std::size(kSaverMessages), nullptr, 0};

const objects::ResponseTable& ScreenSaverWindow::Responses() const { return responses; }

ScreenSaverWindow::ScreenSaverWindow(objects::WindowObject* parentObject, LPCSTR titleText)
    : objects::Window(parentObject, titleText) {
  pwProtected = false;
  password[0] = '\0';
  ignoreNextMove = true;
  // Hidden from here on, before the window exists.
  ShowCursor(FALSE);
  objects::Application* app = objects::GetApplication();
  blankCursor = LoadCursor(app ? app->hInstance : 0, "EMPTY");
  attr.exStyle = WS_EX_TOPMOST;
  attr.style = WS_POPUP;
}

// blankCursor belongs to the module's resources and is not destroyed.
ScreenSaverWindow::~ScreenSaverWindow() = default;

LPCSTR ScreenSaverWindow::WindowClassName() { return "ScreenSaverClass"; }

void ScreenSaverWindow::FillWindowClass(WNDCLASS& wc) {
  objects::Window::FillWindowClass(wc);
  wc.style = CS_SAVEBITS;
  wc.hIcon = 0;
  wc.hCursor = blankCursor;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(backgroundIndex));
}

void ScreenSaverWindow::AfterCreate() {
  objects::Window::AfterCreate();
  GetCursorPos(&startCursorPos);
  RECT desktop{};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // The desktop starts at (0, 0): client coordinates are screen coordinates.
  MoveWindow(hwnd, desktop.left, desktop.top, desktop.right - desktop.left,
             desktop.bottom - desktop.top, TRUE);
}

void ScreenSaverWindow::AnimationStep() {}

void ScreenSaverWindow::HandleDefault(objects::Message& message) {
  switch (message.message) {
    case WM_MOUSEMOVE: {
      const auto x = static_cast<int16_t>(message.LParamLo());
      const auto y = static_cast<int16_t>(message.LParamHi());
      if (x != startCursorPos.x || y != startCursorPos.y) {
        // The first move away from the start position is often the system
        // placing the pointer, not the user: only the second one counts.
        if (ignoreNextMove) {
          ignoreNextMove = false;
        } else {
          WakeUp();
        }
      }
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      WakeUp();
      break;
    case WM_ACTIVATEAPP:
      // Another program took the activation (a window of its own popped
      // up over the saver): the user is back, as Windows' own savers take
      // it. docs/behaviour.md lists the choice.
      if (message.wParam == 0) WakeUp();
      break;
    default:
      break;
  }
  objects::Window::HandleDefault(message);
}

void ScreenSaverWindow::OnSysCommand(objects::Message& message) {
  if ((message.wParam & 0xFFF0) == SC_SCREENSAVE) {
    message.result = 1;
    return;
  }
  HandleDefault(message);
}

void ScreenSaverWindow::WakeUp() {
  // A prompt now would send the password to whichever client holds the
  // keyboard: no wake-up counts until the saver's grab holds.
  if (pwProtected && !qor::user::KeyboardIsPrivate()) return;
  cancelled = false;
  ShowCursor(TRUE);
  SetCursor(LoadCursor(0, IDC_ARROW));
  int command = IDOK;
  if (pwProtected) command = RunUnlockPrompt(*this);
  if (cancelled || command != IDOK) {
    ignoreNextMove = true;
    // Back to waiting: hide the pointer again, so that every wake-up that
    // does not end the saver leaves the display count where it was.
    ShowCursor(FALSE);
    return;
  }
  PostMessage(hwnd, WM_CLOSE, 0, 0);
}

}  // namespace qor::saver
