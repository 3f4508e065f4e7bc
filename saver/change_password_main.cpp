// SPDX-License-Identifier: MIT
// The change-password dialog as a program of its own: what the Windows
// build runs for the screen-saver command line's "/a HWND", the way the
// display settings of Windows 95 ask a saver to change its password. The
// dialog is the setup dialog's (CHPWD, or CHPWD2 while no password is
// stored); OK stores the new password at once, as nothing else will, and
// leaves the other settings and password protection as they were. A store
// that fails is said and keeps the dialog open; ended after that without a
// good one, the program's exit code is 1.
#include "saver/change_password_main.h"

#include <cerrno>
#include <cstring>

#include "config/settings.h"
#include "password/change_password_dialog.h"
#include "password/secure_wipe.h"
#include "platform/objects/application.h"

int PASCAL ChangePasswordMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                              int showCommand) {
  // An application without a main window: ExecDialog is all it is for.
  qor::objects::Application app("Saver", instance, previousInstance, commandLine, showCommand);
  app.Start();
  qor::config::SaverSettings settings = qor::config::LoadSettings();
  char password[qor::password::kStoredFormSize] = {};
  std::memcpy(password, settings.password, sizeof password - 1);
  const LPCSTR resource = password[0] == '\0' ? "CHPWD2" : "CHPWD";
  // The new form is stored before the dialog closes: a write that fails is
  // said, and the dialog stays open with what was typed.
  int exitCode = 0;
  const auto store = [&exitCode](HWND dialog, const char* newForm) {
    if (qor::config::SavePassword(newForm)) {
      exitCode = 0;
      return true;
    }
    const int error = errno;
    qor::config::ShowWriteFailure(dialog, error);
    exitCode = qor::config::kUnsavedExitCode;
    return false;
  };
  app.ExecDialog(new qor::password::ChangePasswordDialog(nullptr, resource, password, store));
  qor::password::WipeSecret(password, sizeof password);
  qor::password::WipeSecret(settings.password, sizeof settings.password);
  return exitCode;
}
