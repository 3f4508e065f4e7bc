// SPDX-License-Identifier: MIT
// WinHelp in the Windows build: the help engine (qorhelp) is not part of
// it, so no request is taken and the answer is FALSE, as the layer
// answered before it had an engine.
#include "platform/user/user.h"

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
  (void)hwnd;
  (void)helpFile;
  (void)command;
  (void)data;
  return FALSE;
}
