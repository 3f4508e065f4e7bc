// SPDX-License-Identifier: MIT
// The system menu of a window with WS_SYSMENU, and moving a window with
// the keyboard, as DefWindowProc runs them for SC_MOUSEMENU, SC_KEYMENU and
// SC_MOVE. Inside the layer.
#pragma once

#include "platform/wintypes.h"

namespace qor::user {

// The menu's items, in order; a separator lies between the two.
inline constexpr int kSystemMenuItems = 2;

// Opens the system menu of top-level window `hwnd` under its system menu
// box and runs it until an item is chosen or the menu is left; the chosen
// command is then posted to the window as WM_SYSCOMMAND. `pressTime` is
// the time of the press on the box that opened it (GetMessageTime), -1 when
// the keyboard opened it: a second press on the box within the double-click
// time is Close.
void TrackSystemMenu(HWND hwnd, LONG pressTime);

// Moves `hwnd` with the arrow keys, kMoveStep screen pixels a press, until
// Return (or a mouse button) leaves it there or Escape puts it back.
inline constexpr int kMoveStep = 8;
void TrackKeyboardMove(HWND hwnd);

// The open menu's window, 0 while none is open.
HWND OpenSystemMenu();

}  // namespace qor::user
