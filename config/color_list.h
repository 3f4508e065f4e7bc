// SPDX-License-Identifier: MIT
// The setup dialog's colour list and picture frame, which the dialog draws
// itself: an owner-drawn drop-down list whose items are colour values
// (0x00BBGGRR) shown as plain swatches, and a disabled owner-drawn button
// that frames the module's FERN bitmap.
#pragma once

#include "platform/windows.h"

namespace qor::config {

// Every swatch is this many pixels high.
inline constexpr UINT kSwatchHeight = 16;

// Fills list `id` with the 16 colours of ColorTable in order, and a 17th
// item for `color` when it is none of them, and selects `color`.
void FillColorList(HWND dialog, int id, COLORREF color);

// The colour of the selected item of list `id` into *color; *color stays
// as it was when nothing is selected.
void ReadColorSelection(HWND dialog, int id, COLORREF* color);

// WM_DRAWITEM of the list: the item's swatch over its whole rectangle
// (when it is drawn whole or its selection changed), then, when it is
// selected or has the focus, the focus rectangle 2 pixels inside. The
// focus rectangle inverts, so a change of focus alone toggles it. Items of
// other controls are left alone.
void DrawColorItem(const DRAWITEMSTRUCT& item);

// The FERN bitmap into `dc` at (0, 10), loaded for this paint and freed
// after it; the DC clips it to the frame.
void DrawFernPicture(HINSTANCE instance, HDC dc);

}  // namespace qor::config
