// SPDX-License-Identifier: MIT
// What the dialog manager keeps for each dialog window.
#pragma once

#include "platform/user/dialogs/base_units.h"
#include "platform/user/dialogs/dialogs.h"

namespace qor::user {

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = 0;
  bool ownsFont = false;  // made for the template's FONT; deleted with the dialog
  DialogBaseUnits units;
  WORD defaultId = 0;  // 0: none; Enter then means IDOK
  bool modal = false;
  bool ended = false;
  int result = 0;
  HWND savedFocus = 0;  // the control to give the focus back to
  // Whether the dialog manager places the focus on the first tab stop when
  // no control had it: WM_INITDIALOG answered TRUE.
  bool autoFocus = true;
};

// The state of a dialog window; null for any other window.
DialogState* FindDialogState(HWND hwnd);

// The dialog a window belongs to: itself when it is a dialog, else the
// dialog that is its parent; 0 for none.
HWND DialogOfWindow(HWND hwnd);

// The first control of a dialog that is visible, enabled and a tab stop.
HWND FirstTabStop(HWND dialog);

}  // namespace qor::user
