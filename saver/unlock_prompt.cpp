#include "saver/unlock_prompt.h"

#include "platform/windows.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {
namespace {
UnlockPrompt g_promptForTests = nullptr;
}  // namespace

void SetUnlockPromptForTests(UnlockPrompt prompt) { g_promptForTests = prompt; }

// The password prompt is not part of the program yet: until it is, a wake-up
// of a protected saver is let through as if the right password had been
// typed. Protection cannot be switched on from the program today, only by
// editing CONTROL.INI by hand. The prompt plugs in here:
//   return GetApplication()->ExecDialog(new PasswordDialog(&window, "TYPEPWD"));
int RunUnlockPrompt(ScreenSaverWindow& window) {
  if (g_promptForTests) return g_promptForTests(window);
  return IDOK;
}

}  // namespace qor::saver
