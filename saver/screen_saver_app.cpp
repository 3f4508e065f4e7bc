// SPDX-License-Identifier: MIT
#include "saver/screen_saver_app.h"

#include "saver/command_line.h"
#include "saver/main_window_factory.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {

ScreenSaverApp::~ScreenSaverApp() = default;

void ScreenSaverApp::CreateMainWindow() {
  const std::string_view argument = FirstArgument(commandLine ? commandLine : "");
  if (IsSetupArgument(argument)) {
    setupMode = true;
    mainWindow = MakeSetupWindow();
  } else {
    mainWindow = MakeSaverWindow(commandLine ? commandLine : "");
  }
}

void ScreenSaverApp::RunMessageLoop() {
  MSG msg{};
  for (;;) {
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        status = static_cast<int16_t>(msg.wParam);
        return;
      }
      if (ProcessAppMsg(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else {
      OnQueueEmpty();
    }
  }
}

void ScreenSaverApp::OnQueueEmpty() {
  if (setupMode) return;
  // The main window's destruction clears mainWindow, so a step never
  // reaches a disposed window even if messages arrive after WM_CLOSE.
  if (!mainWindow) return;
  // In saver mode the main window is always a saver window.
  static_cast<ScreenSaverWindow*>(mainWindow)->AnimationStep();
}

}  // namespace qor::saver
