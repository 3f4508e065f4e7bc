// SPDX-License-Identifier: MIT
// A pop-up of the window colour with a caption and a system menu, as a
// dialog has: the window the drawing tests look at and put controls in.
#pragma once

#include "platform/windows.h"

namespace qor::testing {

// 200 x 100 at (x, y), titled "Title", of the class "Framed".
inline HWND MakeFramedWindow(int x, int y, DWORD exStyle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "Framed";
  RegisterClass(&wc);
  return CreateWindowEx(exStyle, "Framed", "Title", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                        x, y, 200, 100, 0, 0, 0, nullptr);
}

}  // namespace qor::testing
