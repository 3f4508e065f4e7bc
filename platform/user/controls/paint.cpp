#include "platform/user/controls/paint.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/user.h"

namespace qor::user {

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

HFONT ControlFont(HWND control, int offset) {
  const HFONT font = GetWindowWord(control, offset);
  return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

}  // namespace qor::user
