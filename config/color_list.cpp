// SPDX-License-Identifier: MIT
#include "config/color_list.h"

#include "config/color_table.h"

namespace qor::config {

// Fills, reads and paints an owner-drawn colour list, and paints a bitmap. Each item's data is the
// colour itself: filling stores it, painting makes a brush from it and reading copies it back, so
// no position has to be turned into a colour. Yellow, entry 6 of the table, selects item 6; a
// colour outside the table becomes item 16.
void FillColorList(HWND dialog, int id, COLORREF color) {
  int index = -1;
  for (int i = 0; i < 16; ++i) {
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, static_cast<LPARAM>(ColorTable[i]));
    if (ColorTable[i] == color) index = i;
  }
  if (index == -1) {
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, static_cast<LPARAM>(color));
    index = 16;
  }
  SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ReadColorSelection(HWND dialog, int id, COLORREF* color) {
  const LRESULT selected = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  // CB_ERR, the answer when nothing is selected, is negative.
  if (selected < 0) return;
  // An item of this list is its 32-bit value, which CB_GETLBTEXT copies.
  qor::user::PointerParam into(color);
  SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(selected), into.lParam());
}

void DrawColorItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_COMBOBOX) return;
  RECT r = item.rcItem;
  if (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    // A brush per swatch, made and deleted here: nothing is kept.
    const HBRUSH brush = CreateSolidBrush(item.itemData);
    FillRect(item.hDC, &r, brush);
    DeleteObject(brush);
  }
  if (item.itemState & (ODS_FOCUS | ODS_SELECTED)) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(item.hDC, &r);
  }
}

void DrawFernPicture(HINSTANCE instance, HDC dc) {
  const HBITMAP bitmap = LoadBitmap(instance, "FERN");
  const HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, bitmap);
  BITMAP bm{};
  GetObject(bitmap, 14, &bm);  // the fields before bmBits
  BitBlt(dc, 0, 10, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  // The bitmap is still selected into the memory DC, and a selected bitmap cannot be deleted, so
  // the DC goes first.
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace qor::config
