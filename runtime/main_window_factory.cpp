/*
 * Creates the main window of either mode as a new object without a parent; a maker set for tests
 * replaces the saver window only, never the setup dialog.
 */
#include "runtime/main_window_factory.h"

#include "config/setup_dialog.h"
#include "display/fractal_window.h"
#include "runtime/screen_saver_window.h"

namespace qor::runtime {
namespace {
// Null means MakeSaverWindow builds the real window.
WindowMaker g_saverMakerForTests = nullptr;
}  // namespace

void SetSaverWindowMakerForTests(WindowMaker maker) { g_saverMakerForTests = maker; }

// The saver is the fractal window.
objects::WindowObject* MakeSaverWindow() {
  if (g_saverMakerForTests) return g_saverMakerForTests();
  return new display::FractalWindow(nullptr, "ScreenSaver");
}

objects::WindowObject* MakeSetupWindow() { return new config::SetupDialog(nullptr, "SETUP"); }

}  // namespace qor::runtime
