// Runs the saver in this process on a headless 640x480 screen, with a probe
// in place of the plain saver window where a test needs to look inside.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "runtime/screen_saver_window.h"

namespace qor::runtime::testing {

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
class ProbeWindow : public ScreenSaverWindow {
 public:
  ProbeWindow();
  ~ProbeWindow() override;
  void AnimationStep() override;
  void HandleDefault(objects::Message& message) override;

  static ProbeLog log;
  static std::function<void(ProbeWindow&, int)> onStep;
};

// Installs the probe as the saver window for the life of the object.
class UseProbe {
 public:
  explicit UseProbe(std::function<void(ProbeWindow&, int)> onStep);
  ~UseProbe();
};

std::unique_ptr<host::HeadlessHost> Screen640(std::string_view script = {});
int RunSaver(std::string_view script, const std::vector<std::string>& args = {});

// A script for runs that end themselves: should the program not end, the
// script ends it after two seconds of virtual time. The pointer move to the
// screen centre, where it starts, wakes nothing.
inline constexpr std::string_view kTwoSeconds = "wait 2000\nmove 320 240\n";

}  // namespace qor::runtime::testing
