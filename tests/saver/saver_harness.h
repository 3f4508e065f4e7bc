// SPDX-License-Identifier: MIT
// Runs the saver in this process on a headless 640x480 screen, with a probe
// in place of the fractal window where a test needs to look inside: the
// saver's own application and loop, whose saver-mode main window is the
// test's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "saver/screen_saver_app.h"
#include "saver/screen_saver_window.h"

namespace qor::testing {

// What the probe saw during one run.
struct ProbeLog {
  std::string events;  // one letter a message or step, see ProbeWindow
  int steps = 0;
  int sysCommandsDefaulted = 0;
  int cursorCountBuilt = 99;
  int cursorCountDisposed = 99;
  int statusAtDisposal = 99;
  bool disposed = false;
};

// A saver window that records: "U" for WM_USER, "K" WM_KEYDOWN, "k"
// WM_KEYUP, "C" WM_CHAR, "I" an idle step. `onStep` runs at every idle step
// with the step's number, from 1.
class ProbeWindow : public saver::ScreenSaverWindow {
 public:
  ProbeWindow();
  ~ProbeWindow() override;
  void AnimationStep() override;
  void HandleDefault(objects::Message& message) override;

  static ProbeLog log;
  static std::function<void(ProbeWindow&, int)> onStep;
};

// Makes the window that `makeWindow` builds the saver window of the runs
// below, for the life of the object.
class UseSaverWindow {
 public:
  explicit UseSaverWindow(std::function<objects::WindowObject*()> makeWindow);
  ~UseSaverWindow();
};

// Makes a ProbeWindow the saver window, for the life of the object.
class UseProbe : public UseSaverWindow {
 public:
  explicit UseProbe(std::function<void(ProbeWindow&, int)> onStep);
  ~UseProbe();
};

// The saver's application, with the window of the UseSaverWindow in force as
// its saver-mode main window; configuration mode is the program's own.
class ProbeApp : public saver::ScreenSaverApp {
 public:
  using saver::ScreenSaverApp::ScreenSaverApp;
  void CreateMainWindow() override;
};

std::unique_ptr<host::HeadlessHost> Screen640(std::string_view script = {});

// The saver's entry with a ProbeApp in place of the program's application.
int PASCAL ProbeMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                     int showCommand);

// Runs the saver on `host`: a ProbeApp while a UseSaverWindow is in force,
// else the real program.
int RunSaver(std::unique_ptr<host::HeadlessHost> host, const std::vector<std::string>& args = {});
// The same on Screen640(script).
int RunSaver(std::string_view script, const std::vector<std::string>& args = {});

// A script for runs that end themselves: should the program not end, the
// script ends it after two seconds of virtual time. The pointer move to the
// screen centre, where it starts, wakes nothing.
inline constexpr std::string_view kTwoSeconds = "wait 2000\nmove 320 240\n";

}  // namespace qor::testing
