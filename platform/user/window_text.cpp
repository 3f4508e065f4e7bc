// SPDX-License-Identifier: MIT
// Window texts, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH so that
// a window procedure may answer for its text.
#include <algorithm>

#include "platform/user/user.h"

void SetWindowText(HWND hwnd, LPCSTR text) {
  qor::user::PointerParam p(text ? text : "");
  SendMessage(hwnd, WM_SETTEXT, 0, p.lParam());
}

int GetWindowText(HWND hwnd, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  qor::user::PointerParam p(buffer);
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(bufferSize, 0xFFFF)), p.lParam()));
}

int GetWindowTextLength(HWND hwnd) {
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
