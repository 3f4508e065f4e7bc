// SPDX-License-Identifier: MIT
// Where USER meets the host: the surfaces windows draw into, the images of
// cursors and the program's icon. For the layer and its tests; a program
// sees none of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/host.h"
#include "platform/wintypes.h"

namespace qor::user {

// The host surface a window draws into (its top-level window's), null for
// none; and the window's rectangles in that surface's pixels.
qor::host::Surface* WindowSurface(HWND hwnd);
// Whole window (with frame), client area, in surface pixels.
qor::host::PixelRect WindowRectInSurface(HWND hwnd);
qor::host::PixelRect ClientRectInSurface(HWND hwnd);

// The image of a cursor handle; null for none.
const qor::host::CursorImage* CursorImageOf(HCURSOR cursor);
// Parses a .cur file (its first image, 1 bit per pixel, up to 32 x 32).
bool ParseCursorFile(const uint8_t* data, size_t size, qor::host::CursorImage* out);

// The module's icon (its first ICON resource), which the host shows for the
// program's windows; null when the module has none.
const qor::host::IconImage* ProgramIcon();

}  // namespace qor::user
