// SPDX-License-Identifier: MIT
// Modal dialogs: DialogBox's own message loop and EndDialog.
//
// While the dialog runs, its owner is disabled, so the user can only work
// in the dialog; every other window of the program still gets its
// messages, timers included, because the loop dispatches all of them.
#include <string>

#include "platform/user/dialogs/state.h"
#include "platform/user/modal_loop.h"
#include "platform/user/user.h"

namespace qor::user {

int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND parent,
                           DLGPROC proc, LPARAM initParam) {
  DialogTemplate hidden = t;
  // Shown only once the owner is disabled, so that activation goes to it.
  hidden.style &= ~WS_VISIBLE;
  const HWND dialog = CreateDialogIndirectParam(instance, hidden, parent, proc, initParam);
  if (!dialog) return -1;
  DialogState* state = FindDialogState(dialog);
  if (state) state->modal = true;

  const HWND owner = DialogOwnerOf(parent);
  bool reenable = false;
  if (owner && IsWindow(owner) && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    reenable = true;
  }
  if (state && !state->ended) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }

  RunModalLoop(
      [dialog] {
        const DialogState* running = FindDialogState(dialog);
        return running && !running->ended && IsWindow(dialog);
      },
      [dialog](MSG& msg) {
        if (!IsDialogMessage(dialog, &msg)) {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
        return true;
      });
  // A dialog destroyed under the loop without EndDialog counts as
  // cancelled.
  state = FindDialogState(dialog);
  const int result = state && state->ended ? state->result : IDCANCEL;

  // The owner comes back before the dialog goes, so that it is the window
  // that becomes active.
  if (reenable && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}

}  // namespace qor::user

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                   LPARAM initParam) {
  const qor::user::DialogTemplate* t = qor::user::ModuleDialogTemplateOf(templateName);
  if (!t) return -1;
  return qor::user::DialogBoxIndirectParam(instance, *t, parent, proc, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, parent, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  qor::user::DialogState* state = qor::user::FindDialogState(dialog);
  if (!state) return FALSE;
  state->ended = true;
  state->result = result;
  return TRUE;
}
