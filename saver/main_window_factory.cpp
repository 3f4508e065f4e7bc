// SPDX-License-Identifier: MIT
#include "saver/main_window_factory.h"

#include "config/setup_dialog.h"
#include "saver/fractal_window.h"

namespace qor::saver {

// Builds the main window of either mode with plain new and returns the raw pointer; in saver mode
// the options are parsed first and handed to the window's constructor.
objects::WindowObject* MakeSaverWindow(std::string_view commandLine) {
  config::SettingOverrides overrides;
  std::string refused;
  if (!config::ReadSettingOptions(config::CommandLineWords(commandLine), overrides, refused)) {
    // Clears the whole set, so nothing filled in before the refusal takes effect.
    overrides = {};
  }
  return new FractalWindow(nullptr, "ScreenSaver", overrides);
}

objects::WindowObject* MakeSetupWindow() { return new config::SetupDialog(nullptr, "SETUP"); }

}  // namespace qor::saver
