// The main window of each mode, made by ScreenSaverApp::CreateMainWindow.
#pragma once

#include "platform/objects/window_object.h"

namespace qor::saver {

// Saver mode: the full-screen saver window, titled "ScreenSaver", no parent.
objects::WindowObject* MakeSaverWindow();

// Configuration mode: the setup dialog on "SETUP", no parent, modeless.
objects::WindowObject* MakeSetupWindow();

// Tests put a window of their own in place of the saver window; null brings
// the program's own back.
using WindowMaker = objects::WindowObject* (*)();
void SetSaverWindowMakerForTests(WindowMaker maker);

}  // namespace qor::saver
