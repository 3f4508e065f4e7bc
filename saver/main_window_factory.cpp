#include "saver/main_window_factory.h"

#include "platform/objects/dialog.h"
#include "saver/fractal_window.h"

namespace qor::saver {

objects::WindowObject* MakeSaverWindow() { return new FractalWindow(nullptr, "ScreenSaver"); }

// Until the setup dialog is part of the program, configuration mode shows
// the SETUP template as a plain dialog: OK and Cancel close it and end the
// program, and nothing is read or written.
objects::WindowObject* MakeSetupWindow() { return new objects::Dialog(nullptr, "SETUP"); }

}  // namespace qor::saver
