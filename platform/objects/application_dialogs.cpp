// SPDX-License-Identifier: MIT
// The application's services that stand on the dialog manager: the
// pre-filter for modeless dialogs, modal execution and the error report.
#include <memory>
#include <string>

#include "platform/objects/application.h"
#include "platform/objects/dialog.h"

namespace qor::objects {
namespace {
const char* ErrorText(int code) {
  switch (code) {
    case kErrorCannotCreateWindow:
      return "The window could not be created.";
    case kErrorOutOfMemory:
      return "There is not enough memory.";
    case kErrorNoMainWindow:
      return "The program has no main window.";
    default:
      return "The program cannot go on.";
  }
}
}  // namespace

bool Application::ProcessAppMsg(MSG* msg) {
  if (keyboardDialog && IsWindow(keyboardDialog)) {
    return IsDialogMessage(keyboardDialog, msg) != FALSE;
  }
  return false;
}

int Application::ExecDialog(Dialog* dialog) {
  if (!dialog) {
    Error(kErrorOutOfMemory);
    return IDCANCEL;
  }
  // Owned for the whole run, so that the object goes also when the program
  // is ended from inside the dialog's loop.
  std::unique_ptr<Dialog> owned(dialog);
  int result = owned->Execute();
  if (result < 0) {
    owned.reset();
    Error(kErrorCannotCreateWindow);
    result = IDCANCEL;
  }
  return result;
}

void Application::Error(int code) {
  const std::string text = std::string(ErrorText(code)) + "\rError code " + std::to_string(code) + ".";
  MessageBox(0, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP);
}

}  // namespace qor::objects
