// SPDX-License-Identifier: MIT
// Cursors: the layer's 32 x 32 AND/XOR images as X cursors.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "platform/host/host.h"

namespace qor::host::x11 {

// The two bitmaps of XCreatePixmapCursor, in X bitmap order (rows of 4
// bytes, least significant bit leftmost). A pixel is shown where `mask` is
// set; `source` set shows the foreground (white), clear the background
// (black). Windows' four cases: AND 1 XOR 0 transparent, AND 0 XOR 0 black,
// AND 0 XOR 1 white; AND 1 XOR 1 inverts the screen there, which a core X
// cursor cannot do, so it is shown black, the colour that stays readable on
// the light windows such cursors are made for.
struct CursorBitmaps {
  uint8_t source[128] = {};
  uint8_t mask[128] = {};
};
CursorBitmaps CursorBitmapsFromImage(const CursorImage& image);

// True when no pixel of the image is shown.
bool CursorIsInvisible(const CursorImage& image);

// A new X cursor for `image`; an invisible one for null or an all
// transparent image. The caller frees it with XFreeCursor.
Cursor CreateCursor(Display* display, Window window, const CursorImage* image);

}  // namespace qor::host::x11
