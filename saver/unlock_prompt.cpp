// SPDX-License-Identifier: MIT
#include "saver/unlock_prompt.h"

#include <new>

#include "platform/objects/application.h"
#include "platform/windows.h"
#include "saver/password_dialog.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {

int RunUnlockPrompt(ScreenSaverWindow& window) {
  objects::Application* app = objects::GetApplication();
  // Without an application there is no modal execution: the prompt cannot
  // be run, which counts as cancelled.
  if (app == nullptr) return IDCANCEL;
  return app->ExecDialog(new (std::nothrow) PasswordDialog(&window, "TYPEPWD"));
}

}  // namespace qor::saver
