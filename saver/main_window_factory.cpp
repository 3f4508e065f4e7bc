#include "saver/main_window_factory.h"

#include "platform/objects/dialog.h"
#include "saver/fractal_window.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {
namespace {
WindowMaker g_saverMakerForTests = nullptr;
}  // namespace

void SetSaverWindowMakerForTests(WindowMaker maker) { g_saverMakerForTests = maker; }

// The saver is the fractal window.
objects::WindowObject* MakeSaverWindow() {
  if (g_saverMakerForTests) return g_saverMakerForTests();
  return new FractalWindow(nullptr, "ScreenSaver");
}

// Until the setup dialog is part of the program, configuration mode shows
// the SETUP template as a plain dialog: OK and Cancel close it and end the
// program, and nothing is read or written.
objects::WindowObject* MakeSetupWindow() { return new objects::Dialog(nullptr, "SETUP"); }

}  // namespace qor::saver
