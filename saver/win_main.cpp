// SPDX-License-Identifier: MIT
// The program's entry, in the start-up order of a Windows 3.x saver.
#include "platform/windows.h"
#include "saver/screen_saver_app.h"

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand) {
  // The task's start-up values arrive here already stored by the platform's
  // entry. The floating-point emulation needs no start here: the processor's
  // own extended precision is used, and its rounding is the default. The
  // class library needs no initialisation of its own either.
  qor::saver::ScreenSaverApp app("Saver", instance, previousInstance, commandLine, showCommand);
  app.Start();
  app.Run();
  // The status does not change the exit code; the program's own answer does.
  return app.exitCode;
}
