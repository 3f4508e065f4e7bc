// SPDX-License-Identifier: MIT
// The unlock prompt of a password-protected saver, run when the saver wakes.
#pragma once

namespace qor::saver {

class ScreenSaverWindow;

// Runs the prompt on "TYPEPWD" modally through the application, with
// `window` as its parent, and returns the command that ended it (IDOK after
// the right password). The prompt sets window.cancelled when it is
// cancelled. A prompt that cannot be run counts as IDCANCEL.
int RunUnlockPrompt(ScreenSaverWindow& window);

}  // namespace qor::saver
