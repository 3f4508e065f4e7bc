// SPDX-License-Identifier: MIT
// Runs a piece of a program, or the saver itself, in this process on a
// fresh headless screen: the one way every in-process test starts the
// platform. Input for the run comes from the screen's script or from the
// helpers of user_input.h.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/host/headless/host.h"
#include "platform/kernel/program_run.h"
#include "platform/windows.h"

namespace qor::testing {

inline constexpr host::ScreenInfo kVgaScreen{640, 480, 1, 1};

// A headless screen, driven by `script` when it is not empty.
std::unique_ptr<host::HeadlessHost> HeadlessScreen(host::ScreenInfo screen = kVgaScreen,
                                                   std::string_view script = {});

// Runs `body` as the program's entry on `screen` and returns the program's
// exit code: what the body returns, or the code it exits with. All platform
// state is fresh at the start and gone at the end.
int RunOnScreen(std::unique_ptr<host::HeadlessHost> screen,
                std::function<int(host::HeadlessHost&)> body);
// The same on a `width` x `height` screen without a script.
int RunOnScreen(int width, int height, std::function<int()> body);

// The screen of the run going on; null between runs.
host::HeadlessHost* TheScreen();

// The platform on `screen` without a program run, for tests that call the
// layer's functions one by one: fresh state now and again when the object
// goes.
class LayerOnScreen {
 public:
  explicit LayerOnScreen(std::unique_ptr<host::HeadlessHost> screen);
  ~LayerOnScreen();
  LayerOnScreen(const LayerOnScreen&) = delete;
  LayerOnScreen& operator=(const LayerOnScreen&) = delete;

  host::HeadlessHost& Screen() const { return *screen_; }

 private:
  host::HeadlessHost* screen_;
  std::unique_ptr<kernel::ProgramRun> run_;
};

// Runs `action` once, from the message loop that is running `delayMs`
// from now (the modal loop of a dialog opened meanwhile).
void Later(UINT delayMs, std::function<void()> action);

// Ends the run with exit code 99 if it is still going after `ms` of the
// screen's clock: a dialog that fails to close must not hang the suite.
void Deadline(UINT ms);

}  // namespace qor::testing
