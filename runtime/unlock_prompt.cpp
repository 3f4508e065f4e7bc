#include "runtime/unlock_prompt.h"

#include <new>

#include "platform/objects/application.h"
#include "platform/windows.h"
#include "runtime/password_dialog.h"
#include "runtime/screen_saver_window.h"

namespace qor::runtime {
namespace {
UnlockPrompt g_promptForTests = nullptr;
}  // namespace

void SetUnlockPromptForTests(UnlockPrompt prompt) { g_promptForTests = prompt; }

int RunUnlockPrompt(ScreenSaverWindow& window) {
  if (g_promptForTests) return g_promptForTests(window);
  objects::Application* app = objects::GetApplication();
  // Without an application there is no modal execution: the prompt cannot
  // be run, which counts as cancelled.
  if (app == nullptr) return IDCANCEL;
  return app->ExecDialog(new (std::nothrow) PasswordDialog(&window, "TYPEPWD"));
}

}  // namespace qor::runtime
