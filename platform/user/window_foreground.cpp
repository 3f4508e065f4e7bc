// SPDX-License-Identifier: MIT
// SetForegroundWindow: a window of this program comes to the front of the
// whole desktop, not only of the program's own windows.
#include "platform/user/window_table.h"

using namespace qor::user::internal;

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !IsTopLevel(*w) || !(w->style & WS_VISIBLE)) return FALSE;
  BringWindowToTop(hwnd);
  if (!(w->style & WS_DISABLED)) SetActiveWindow(hwnd);
  w = Find(hwnd);
  if (!w) return FALSE;
  if (w->surface) qor::host::CurrentHost().ActivateSurface(w->surface);
  return TRUE;
}
