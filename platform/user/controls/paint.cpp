// SPDX-License-Identifier: MIT
#include "platform/user/controls/paint.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {

// Supplies controls with their colours, their font and the arrow button's picture. The default
// colours go into the DC before the parent is asked, so that whatever its WM_CTLCOLOR handler sets
// replaces them; without a parent, or a brush from it, the system colour index plus one serves as
// the brush. Nothing is kept between calls.
HBRUSH ControlColors(HWND control, HDC dc, WORD ctlType) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HWND parent = GetParent(control);
  HBRUSH brush = 0;
  if (parent) {
    brush = static_cast<HBRUSH>(
        SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(control, ctlType)));
  }
  if (!brush) brush = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  return brush;
}

void ArrowButton(HDC dc, int left, int top, int right, int bottom, Arrow arrow) {
  FillSolid(dc, left, top, right, bottom, GetSysColor(COLOR_BTNFACE));
  FillSolid(dc, left, top, right - 1, top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  FillSolid(dc, left, top, left + 1, bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  // The highlights stop a pixel short, so the shadow owns both shared corners.
  FillSolid(dc, left, bottom - 1, right, bottom, GetSysColor(COLOR_BTNSHADOW));
  FillSolid(dc, right - 1, top, right, bottom, GetSysColor(COLOR_BTNSHADOW));
  const int cx = (left + right - 1) / 2, cy = (top + bottom) / 2;
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  // Four rows of 7, 5, 3 and 1 pixels, the widest away from the point.
  for (int row = 0; row < 4; ++row) {
    // In a 16 x 16 button at 0, 0, cx is 7 and cy is 8: the down arrow's row 0 covers x 4 to 10 at
    // y 6, and row 3 only x 7 at y 9.
    switch (arrow) {
      case Arrow::kDown: FillSolid(dc, cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row, kBlack); break;
      case Arrow::kUp: FillSolid(dc, cx - 3 + row, cy + 1 - row, cx + 4 - row, cy + 2 - row, kBlack); break;
      case Arrow::kRight: FillSolid(dc, cx - 1 + row, cy - 3 + row, cx + row, cy + 4 - row, kBlack); break;
      case Arrow::kLeft: FillSolid(dc, cx + 2 - row, cy - 3 + row, cx + 3 - row, cy + 4 - row, kBlack); break;
    }
  }
}

HFONT ControlFont(HWND control, int offset) {
  const HFONT font = GetWindowWord(control, offset);
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

}  // namespace qor::user
