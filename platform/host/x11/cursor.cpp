// SPDX-License-Identifier: MIT
#include "platform/host/x11/cursor.h"

namespace qor::host::x11 {
namespace {

// .cur masks put the leftmost pixel in the most significant bit, X bitmaps
// in the least significant one.
uint8_t ReverseBits(uint8_t b) {
  // Swaps the halves, then pairs, then neighbouring bits: 0x01 becomes 0x10, then 0x40, then 0x80.
  b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
  b = static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
  return b;
}

}  // namespace

CursorBitmaps CursorBitmapsFromImage(const CursorImage& image) {
  CursorBitmaps bitmaps;
  // 128 bytes are 32 rows of 4. Both formats order the bytes alike, so only the bits within each
  // byte turn round.
  for (int i = 0; i < 128; ++i) {
    const uint8_t andBits = image.andMask[i];
    const uint8_t xorBits = image.xorMask[i];
    // With AND 0xF0 and XOR 0x3C, shown is 0x3F and white 0x0C: the inverting pixels 0x30 join the
    // black ones 0x03. The casts drop the high bits that ~ sets after promotion to int.
    const uint8_t shown = static_cast<uint8_t>(~andBits | xorBits);
    const uint8_t white = static_cast<uint8_t>(~andBits & xorBits);
    bitmaps.mask[i] = ReverseBits(shown);
    bitmaps.source[i] = ReverseBits(white);
  }
  return bitmaps;
}

bool CursorIsInvisible(const CursorImage& image) {
  const CursorBitmaps bitmaps = CursorBitmapsFromImage(image);
  // The mask alone decides, since a white pixel always has its mask bit set too.
  for (uint8_t m : bitmaps.mask) {
    if (m != 0) return false;
  }
  return true;
}

Cursor CreateCursor(Display* display, Window window, const CursorImage* image) {
  CursorBitmaps bitmaps;  // all clear: nothing shown
  int hotX = 0;
  int hotY = 0;
  if (image != nullptr) {
    bitmaps = CursorBitmapsFromImage(*image);
    // X refuses a hot spot outside the bitmap with BadMatch, so a coordinate out of range becomes
    // 0, each on its own.
    hotX = image->hotX >= 0 && image->hotX < 32 ? image->hotX : 0;
    hotY = image->hotY >= 0 && image->hotY < 32 ? image->hotY : 0;
  }
  Pixmap source = XCreateBitmapFromData(display, window,
                                        reinterpret_cast<const char*>(bitmaps.source), 32, 32);
  Pixmap mask = XCreateBitmapFromData(display, window,
                                      reinterpret_cast<const char*>(bitmaps.mask), 32, 32);
  XColor white{};
  white.red = white.green = white.blue = 0xFFFF;
  white.flags = DoRed | DoGreen | DoBlue;
  XColor black{};
  black.flags = DoRed | DoGreen | DoBlue;
  Cursor cursor = XCreatePixmapCursor(display, source, mask, &white, &black,
                                      static_cast<unsigned>(hotX), static_cast<unsigned>(hotY));
  // The cursor does not depend on the pixmaps once created, so they can go at once.
  XFreePixmap(display, source);
  XFreePixmap(display, mask);
  return cursor;
}

}  // namespace qor::host::x11
