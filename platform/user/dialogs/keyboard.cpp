// SPDX-License-Identifier: MIT
// IsDialogMessage: the keyboard interface of a dialog.
//
// Enter is the default push button (the focused push button, else the
// dialog's default, else IDOK) and Escape is Cancel, both as the clicks
// they stand for. Tab and Shift+Tab go from tab stop to tab stop in
// template order; the arrow keys go round the controls of a group (from a
// WS_GROUP control to the next), choosing a radio button they land on. A
// mnemonic (the letter after "&" in a control's text, typed alone where the
// focused control takes no characters, or with Alt) presses its button, or
// for a label moves to the control after it. A control that wants a key
// (WM_GETDLGCODE) gets it instead.
#include <cctype>
#include <string>
#include <vector>

#include "platform/user/dialogs/state.h"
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

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
  return out;
}

DWORD StyleOf(HWND w) { return static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)); }
// By the control's own styles, so that a dialog still hidden (during
// WM_INITDIALOG, or a modeless one not shown yet) answers the same.
bool Usable(HWND w) {
  const DWORD style = StyleOf(w);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Where `focus` stands among the controls; the end when it is none of them.
size_t IndexOf(const std::vector<HWND>& controls, HWND focus) {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == focus || IsChild(controls[i], focus)) return i;
  return controls.size();
}

void FocusControl(HWND control) {
  SetFocus(control);
  if (GetFocus() == control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// A click as the space bar gives it: checks an automatic box or radio
// button and tells the dialog.
void PressButton(HWND button) {
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
}

HWND NextTabStop(HWND dialog, HWND focus, bool backward) {
  const std::vector<HWND> controls = Controls(dialog);
  const size_t n = controls.size();
  if (n == 0) return 0;
  size_t at = IndexOf(controls, focus);
  if (at == n) at = backward ? 0 : n - 1;
  for (size_t step = 1; step <= n; ++step) {
    const size_t i = backward ? (at + n - step % n) % n : (at + step) % n;
    if ((StyleOf(controls[i]) & WS_TABSTOP) && Usable(controls[i])) return controls[i];
  }
  return 0;
}

HWND NextInGroup(HWND dialog, HWND focus, bool backward) {
  const std::vector<HWND> controls = Controls(dialog);
  const size_t n = controls.size();
  const size_t at = IndexOf(controls, focus);
  if (at == n) return 0;
  size_t first = at;
  while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP)) --first;
  size_t last = at + 1;
  while (last < n && !(StyleOf(controls[last]) & WS_GROUP)) ++last;
  const size_t size = last - first;
  for (size_t step = 1; step < size; ++step) {
    const size_t offset = at - first;
    const size_t i = first + (backward ? (offset + size - step) % size : (offset + step) % size);
    if (Usable(controls[i]) && !(SendMessage(controls[i], WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
      return controls[i];
  }
  return 0;
}

char MnemonicOf(HWND control) {
  const int length = GetWindowTextLength(control);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(control, text.data(), length + 1);
  for (size_t i = 0; i + 1 < text.size() && text[i]; ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

bool Mnemonic(HWND dialog, HWND focus, char key) {
  const std::vector<HWND> controls = Controls(dialog);
  const size_t n = controls.size();
  const char want = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  if (n == 0 || want == 0) return false;
  const size_t at = IndexOf(controls, focus);
  for (size_t step = 1; step <= n; ++step) {
    const size_t i = (at == n ? step - 1 : at + step) % n;
    HWND c = controls[i];
    if (!(StyleOf(c) & WS_VISIBLE) || MnemonicOf(c) != want) continue;
    const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
      // A label (or a group box) names the control that follows it.
      for (size_t j = 1; j < n; ++j) {
        HWND next = controls[(i + j) % n];
        if (Usable(next) && !(SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)) {
          FocusControl(next);
          return true;
        }
      }
      return true;
    }
    if (!Usable(c)) continue;
    FocusControl(c);
    if (code & DLGC_BUTTON) PressButton(c);
    return true;
  }
  return false;
}

bool NavigationKey(HWND dialog, const MSG& msg, LRESULT code) {
  const HWND focus = GetFocus();
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && !(code & DLGC_WANTTAB)) {
    if (HWND next = NextTabStop(dialog, focus, GetKeyState(VK_SHIFT) < 0)) FocusControl(next);
    return true;
  }
  if (msg.message == WM_KEYDOWN && !(code & DLGC_WANTARROWS) &&
      (msg.wParam == VK_LEFT || msg.wParam == VK_UP || msg.wParam == VK_RIGHT ||
       msg.wParam == VK_DOWN)) {
    const bool backward = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
    if (HWND next = NextInGroup(dialog, focus, backward)) {
      FocusControl(next);
      if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) PressButton(next);
    }
    return true;
  }
  if (msg.message == WM_SYSCHAR || (msg.message == WM_CHAR && !(code & DLGC_WANTCHARS))) {
    if (msg.wParam > ' ' && msg.wParam < 0x100)
      return Mnemonic(dialog, focus, static_cast<char>(msg.wParam)) || msg.message == WM_CHAR;
  }
  return false;
}

}  // namespace
}  // namespace qor::user

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  // Alt+F4 is the system menu's Close (the X11 host also turns a window
  // manager's close button into it): WM_CLOSE, so IDCANCEL.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) {
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
  }
  const bool keyDown = msg->message == WM_KEYDOWN;
  const bool character = msg->message == WM_CHAR;
  if (keyDown || character || msg->message == WM_SYSCHAR) {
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
      if (qor::user::NavigationKey(dialog, *msg, code)) return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return qor::user::NextTabStop(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  return qor::user::NextInGroup(dialog, control, previous != FALSE);
}
