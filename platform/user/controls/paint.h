// SPDX-License-Identifier: MIT
// What the controls paint with: the colours and brush their parent gives
// them (WM_CTLCOLOR), the font WM_SETFONT gave them, and the arrow buttons.
#pragma once

#include "platform/wintypes.h"

namespace qor::user {

// What a control's parent answers to WM_CTLCOLOR for it: sets the DC's
// text and background colours and returns the brush to fill with. When the
// parent leaves it to the defaults (answers 0), the colours are the
// window's text on the window's background.
HBRUSH ControlColors(HWND control, HDC dc, WORD ctlType);

// A grey button with 3D edges and a small black arrow in the middle, as
// scroll bars and drop-down lists have them.
enum class Arrow { kUp, kDown, kLeft, kRight };
void ArrowButton(HDC dc, int left, int top, int right, int bottom, Arrow arrow);

// The font a control draws with: the one WM_SETFONT gave it, else the
// system font. The value is kept in the window's word at `offset`.
HFONT ControlFont(HWND control, int offset);

}  // namespace qor::user
