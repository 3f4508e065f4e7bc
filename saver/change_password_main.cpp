// SPDX-License-Identifier: MIT
// The change-password dialog as a program of its own: what the Windows
// build runs for the screen-saver command line's "/a HWND", the way the
// display settings of Windows 95 ask a saver to change its password. The
// dialog is the setup dialog's (CHPWD, or CHPWD2 while no password is
// stored); OK stores the new password at once, as nothing else will, and
// leaves the other settings and password protection as they were.
#include "saver/change_password_main.h"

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
  const int result =
      app.ExecDialog(new qor::password::ChangePasswordDialog(nullptr, resource, password));
  if (result == IDOK) {
    std::memcpy(settings.password, password, sizeof settings.password);
    qor::config::SaveSettings(settings);
  }
  qor::password::WipeSecret(password, sizeof password);
  qor::password::WipeSecret(settings.password, sizeof settings.password);
  return 0;
}
