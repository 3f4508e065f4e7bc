// SPDX-License-Identifier: MIT
// The application object of the saver: chooses the mode from the command
// line, and runs a message loop that never waits, stepping the animation
// whenever the queue is empty.
#pragma once

#include "platform/objects/application.h"

namespace qor::saver {

class ScreenSaverApp : public objects::Application {
 public:
  using objects::Application::Application;
  ~ScreenSaverApp() override;

  // Saver mode: the saver window; configuration mode ("/c" or "-c"): the
  // setup dialog, modeless.
  void CreateMainWindow() override;

  // PeekMessage with PM_REMOVE, never waiting: WM_QUIT ends the loop with
  // its wParam as status; other messages pass the pre-filter, then
  // TranslateMessage and DispatchMessage; an empty queue makes one idle step.
  void RunMessageLoop() override;

  // One step of the animation, in saver mode only.
  virtual void OnQueueEmpty();

  bool setupMode = false;
};

}  // namespace qor::saver
