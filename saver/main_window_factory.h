// SPDX-License-Identifier: MIT
// The main window of each mode, made by ScreenSaverApp::CreateMainWindow.
#pragma once

#include "platform/objects/window_object.h"

namespace qor::saver {

// Saver mode: the fractal window, titled "ScreenSaver", no parent.
objects::WindowObject* MakeSaverWindow();

// Configuration mode: the setup dialog on "SETUP", no parent, modeless.
objects::WindowObject* MakeSetupWindow();

}  // namespace qor::saver
