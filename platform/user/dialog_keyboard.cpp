// IsDialogMessage: the keyboard interface of a dialog.
//
// Enter is the default push button (the focused push button, else the
// dialog's default, else IDOK) and Escape is Cancel, both as the clicks
// they stand for. A control that wants every key (WM_GETDLGCODE answers
// DLGC_WANTALLKEYS) gets them instead. Moving between controls with Tab and
// the arrow keys, and mnemonics, have their place in NavigationKey.
#include "platform/user/dialog_state.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

WORD DefaultButtonId(HWND dialog, HWND focus, LRESULT focusCode) {
  if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return static_cast<WORD>(GetDlgCtrlID(focus));
  const DWORD defId = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  if (HIWORD(defId) == DC_HASDEFID) return LOWORD(defId);
  return IDOK;
}

// Presses the button `id` stands for; a disabled one only beeps.
void PressCommand(HWND dialog, WORD id) {
  HWND control = GetDlgItem(dialog, id);
  if (control && !IsWindowEnabled(control)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

// Tab, Shift+Tab, the arrow keys and Alt+mnemonic move the focus between
// controls. Not handled yet: the keys go to the focused control.
bool NavigationKey(HWND /*dialog*/, const MSG& /*msg*/) { return false; }

}  // namespace
}  // namespace qor::user

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  const bool keyDown = msg->message == WM_KEYDOWN;
  const bool character = msg->message == WM_CHAR;
  if (keyDown || character) {
    const LRESULT code = msg->hwnd ? SendMessage(msg->hwnd, WM_GETDLGCODE, 0, 0) : 0;
    if (!(code & DLGC_WANTALLKEYS)) {
      if (keyDown && msg->wParam == VK_RETURN) {
        qor::user::PressCommand(dialog, qor::user::DefaultButtonId(dialog, GetFocus(), code));
        return TRUE;
      }
      if (keyDown && msg->wParam == VK_ESCAPE) {
        qor::user::PressCommand(dialog, IDCANCEL);
        return TRUE;
      }
      // The characters of Enter and Escape were keys of the dialog.
      if (character && (msg->wParam == '\r' || msg->wParam == 0x1B)) return TRUE;
      if (keyDown && qor::user::NavigationKey(dialog, *msg)) return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
