// SPDX-License-Identifier: MIT
// Sent messages: a call of the window's procedure, past the queue.
#include "platform/user/window_table.h"

using namespace qor::user::internal;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL InSendMessage() { return FALSE; }  // one task: every send is from within
