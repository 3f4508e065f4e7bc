// SPDX-License-Identifier: MIT
// The main window of each mode, made by ScreenSaverApp::CreateMainWindow.
#pragma once

#include <string_view>

#include "platform/objects/window_object.h"

namespace qor::saver {

// Saver mode: the fractal window, titled "ScreenSaver", no parent, with
// the setting options of `commandLine` (none when one of them is refused:
// the program's entry refuses those before it starts).
objects::WindowObject* MakeSaverWindow(std::string_view commandLine);

// Configuration mode: the setup dialog on "SETUP", no parent, modeless.
objects::WindowObject* MakeSetupWindow();

}  // namespace qor::saver
