// SPDX-License-Identifier: MIT
// The DC cache of windows: which GDI device context draws for which
// window, its client area or the whole window, and whether BeginPaint made
// it. The DCs follow their window when it moves, sizes or gets a new
// surface, and draw nowhere once it is destroyed.
#pragma once

#include "platform/wintypes.h"

namespace qor::user {

enum class WindowDCKind { kClient, kWholeWindow, kPaint };

// A new DC for the window (0: the screen), placed on its client area or
// the whole window; 0 when no DC is free.
HDC TakeWindowDC(HWND hwnd, WindowDCKind kind);
// Hands the DC back when it is one of `hwnd`'s (a paint DC only for
// kPaint, any of the window's for the others); false otherwise.
bool GiveBackWindowDC(HWND hwnd, HDC dc, WindowDCKind kind);

// The window's DCs draw nowhere from now on (it is being destroyed).
void DetachWindowDCs(HWND hwnd);
// The window's DCs follow its new place and size.
void ReattachWindowDCs(HWND hwnd);

}  // namespace qor::user
