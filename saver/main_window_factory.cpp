// SPDX-License-Identifier: MIT
#include "saver/main_window_factory.h"

#include "config/setup_dialog.h"
#include "saver/fractal_window.h"

namespace qor::saver {

// Construction already loads the settings and computes the first picture; on a memory shortage it
// ends the program instead of returning.
objects::WindowObject* MakeSaverWindow() { return new FractalWindow(nullptr, "ScreenSaver"); }

objects::WindowObject* MakeSetupWindow() { return new config::SetupDialog(nullptr, "SETUP"); }

}  // namespace qor::saver
