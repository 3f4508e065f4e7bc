// SPDX-License-Identifier: MIT
#include "platform/objects/dialog.h"

#include <iterator>

#include "platform/objects/application.h"

namespace qor::objects {
namespace {

// Messages whose answer a dialog procedure returns itself instead of TRUE.
bool AnswerIsTheResult(UINT message) {
  switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      return true;
    default:
      return false;
  }
}
}  // namespace

// These entries add to those of WindowObject, so WM_DESTROY still reaches OnDestroyResponse
// through the base table named in responses.
const ResponseEntry Dialog::messageEntries[] = {
    {WM_INITDIALOG, Respond(&Dialog::OnInitDialog)},
    {WM_CLOSE, Respond(&Dialog::OnClose)},
    {WM_ACTIVATE, Respond(&Dialog::OnActivate)},
};
const ResponseEntry Dialog::commandEntries[] = {
    {IDOK, Respond(&Dialog::Ok)},
    {IDCANCEL, Respond(&Dialog::Cancel)},
};

const ResponseTable Dialog::responses = {&WindowObject::responses, messageEntries,
                                         std::size(messageEntries), commandEntries,
                                         std::size(commandEntries)};

const ResponseTable& Dialog::Responses() const { return responses; }

Dialog::Dialog(WindowObject* parentObject, LPCSTR name)
    : WindowObject(parentObject, nullptr), resourceName(name ? name : "") {}

Dialog::~Dialog() {
  // A modal dialog's window is left to DialogBoxParam, which destroys it itself.
  if (hwnd && !isModal) DestroyWindow(hwnd);
  Detach();
}

bool Dialog::Create() {
  if (hwnd) return true;
  // A parent object without a window cannot own the dialog; with no parent at all the owner is 0.
  if (parent && !parent->hwnd) return false;
  Application* app = GetApplication();
  // Set before the creation, because OnActivate reads it and messages arrive while
  // CreateDialogParam is still running.
  isModal = false;
  HWND created;
  {
    CreationScope scope(this);
    created = CreateDialogParam(app ? app->hInstance : 0, resourceName.c_str(),
                                parent ? parent->hwnd : 0, &Dialog::StandardDialogProc, 0);
  }
  if (!TakeCreatedWindow(created)) return false;
  if (app) app->keyboardDialog = hwnd;
  return true;
}

int Dialog::Execute() {
  // ExecDialog takes a negative result as a failure, so -1 here ends in its error report.
  if (parent && !parent->hwnd) return -1;
  Application* app = GetApplication();
  isModal = true;
  int result;
  {
    CreationScope scope(this);
    result = DialogBoxParam(app ? app->hInstance : 0, resourceName.c_str(),
                            parent ? parent->hwnd : 0, &Dialog::StandardDialogProc, 0);
  }
  // DialogBoxParam has destroyed the dialog by the time it returns.
  Detach();
  return result;
}

void Dialog::HandleDefault(Message& message) {
  message.result = 0;
  message.passedOn = true;
}

// In the modeless case the object is gone on return, so a caller must not touch its members
// afterwards.
void Dialog::CloseWith(int result) {
  if (isModal) {
    EndDialog(hwnd, result);
    return;
  }
  // A modeless dialog goes the way of a closed window: its object is
  // disposed of and takes the window with it.
  delete this;
}

void Dialog::OnInitDialog(Message& message) {
  AfterCreate();
  message.result = TRUE;
}

// This rewrites the record into WM_COMMAND, so a derived class's own IDCANCEL response also
// answers the closing.
void Dialog::OnClose(Message& message) { DispatchCommand(message, IDCANCEL); }

void Dialog::OnActivate(Message& message) {
  Application* app = GetApplication();
  if (app && !isModal) {
    // A modal dialog stays out of the slot, since its keyboard is served by the loop inside
    // DialogBoxParam. Deactivation empties the slot only while it still names this dialog, so
    // another dialog that has already entered itself is kept.
    if (message.wParam != 0) {
      app->keyboardDialog = hwnd;
    } else if (app->keyboardDialog == hwnd) {
      app->keyboardDialog = 0;
    }
  }
  HandleDefault(message);
}

void Dialog::Ok(Message& message) {
  (void)message;
  Application* app = GetApplication();
  const bool mayClose = (app && app->mainWindow == this) ? app->CanClose() : CanClose();
  if (mayClose) CloseWith(IDOK);
}

void Dialog::Cancel(Message& message) {
  (void)message;
  CloseWith(IDCANCEL);
}

BOOL CALLBACK Dialog::StandardDialogProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Message message;
  message.receiver = window;
  message.message = msg;
  message.wParam = wParam;
  message.lParam = lParam;
  if (!DeliverToObject(message)) return FALSE;
  if (message.passedOn) return FALSE;
  // The test uses msg, as OnClose may have changed the record's number. Ok leaves result at 0, yet
  // TRUE is returned to say that the message was handled.
  return AnswerIsTheResult(msg) ? static_cast<BOOL>(message.result) : TRUE;
}

}  // namespace qor::objects
