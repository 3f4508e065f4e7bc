#include "saver/unlock_prompt.h"

#include "platform/objects/application.h"
#include "platform/objects/dialog.h"
#include "platform/windows.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {

// The password check is not part of the program yet: until it is, the
// prompt is the TYPEPWD template as a plain modal dialog, so OK (or Enter)
// lets the saver end whatever was typed, and Cancel, Escape or Close keep it
// running. Protection cannot be switched on from the program today, only by
// editing CONTROL.INI by hand. The password dialog takes the plain dialog's
// place here.
int RunUnlockPrompt(ScreenSaverWindow& window) {
  objects::Application* app = objects::GetApplication();
  if (app == nullptr) return IDCANCEL;
  return app->ExecDialog(new objects::Dialog(&window, "TYPEPWD"));
}

}  // namespace qor::saver
