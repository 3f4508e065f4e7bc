// SPDX-License-Identifier: MIT
// Helpers for running the fractal window inside the platform, in-process, on
// a headless screen: a private Windows directory holding CONTROL.INI, a
// program run whose body is the test itself, and the real saver program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/headless/host.h"
#include "saver/fractal_window.h"
#include "tests/support/in_process_program.h"
#include "tests/support/temp_windows_directory.h"

namespace qor::testing {

// A fresh Windows directory with CONTROL.INI holding `profile` (nothing when
// empty), removed again at the end. The screens of RunInside and RunSaver
// meanwhile have a clock that seeds the saver with `seed`.
class SaverSetup {
 public:
  explicit SaverSetup(std::string_view profile = {}, std::optional<uint32_t> seed = 0);
  ~SaverSetup();

 private:
  qor::testing::TemporaryWindowsDirectory dir_;
};

// "[Screen Saver.Qor Fractals]" followed by the given lines.
std::string Profile(std::initializer_list<std::string_view> lines);

// Runs `body` as the program's entry, inside the platform, on a headless
// screen of that size (and script, if any). Returns the exit code.
int RunInside(const std::function<void(qor::host::HeadlessHost&)>& body,
              qor::host::ScreenInfo screen = qor::testing::kVgaScreen,
              std::string_view script = {});

// Runs the real saver program on a headless screen; `onFrame` is called
// after every frame step of the clock. Returns the exit code.
int RunSaver(const std::function<void(qor::host::HeadlessHost&)>& onFrame,
             qor::host::ScreenInfo screen = qor::testing::kVgaScreen,
             std::string_view script = {});

// The saver's fractal window while it is the running program's main window;
// null before it is built and after its window is gone.
saver::FractalWindow* SaverOnScreen();

}  // namespace qor::testing
