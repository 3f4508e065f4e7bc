// SPDX-License-Identifier: MIT
// The non-client area: frames and captions, drawn by the layer itself so
// that every host shows the same pixels.
#pragma once

#include "platform/wintypes.h"

namespace qor::user {

// The widths of the frame and caption on each side of the client area,
// from the styles (all zero for a plain WS_POPUP).
RECT NonClientInsets(DWORD style, DWORD exStyle);

// Draws the frame and caption of a window into its surface (WM_NCPAINT).
void PaintNonClient(HWND hwnd);

// What part of the window lies under a screen point (WM_NCHITTEST): HT*.
UINT NonClientHitTest(HWND hwnd, POINT screenPoint);

// Whether the window's caption shows as active (WM_NCACTIVATE's state).
bool IsCaptionActive(HWND hwnd);

}  // namespace qor::user
