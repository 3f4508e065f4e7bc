// SPDX-License-Identifier: MIT
// The cursor: handles for cursor images, the display count, the built-in
// arrow and module cursors read from .cur resources.
#include <cstring>
#include <string>
#include <vector>
#include <strings.h>

#include "platform/gdi/dib.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/kernel/resource.h"
#include "platform/user/host_images.h"
#include "platform/user/testing.h"
#include "platform/user/window_table.h"

using namespace qor::user::internal;
using qor::host::CursorImage;

namespace {

// Keeps a table of cursor images for the running program and tells the host which one to show. A
// cursor handle is a base number plus the image's index in the table, so entries are added at the
// end and stay where they are. LoadCursor fills the table from the built-in arrow or from module
// resources decoded by ParseCursorFile. SetCursor and ShowCursor change the current handle and the
// display count, and ApplyToHost turns the two into an image or null for the host. Icons have no
// table: LoadIcon computes their handles from the name alone.
constexpr HCURSOR kCursorBase = 0xA000;
constexpr HICON kIconBase = 0xB000;

struct CursorRecord {
  std::string name;  // the resource name, or "#32512" for a built-in one
  CursorImage image;
};

// The cursors the run has loaded, the one shown and the display count.
struct CursorTable {
  std::vector<CursorRecord> cursors;
  // The cursor shows while this is 0 or more, so it starts out visible.
  int cursorCount = 0;
  HCURSOR cursor = 0;
};

CursorTable& TheCursors() { return qor::kernel::RunPart<CursorTable>(); }
std::vector<CursorRecord>& Cursors() { return TheCursors().cursors; }

// Our own arrow: X black, o white, anything else see-through.
constexpr const char* kArrow[] = {
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooooX",
    "XooooooooX",
    "XoooooXXXXX",
    "XooXooX",
    "XoX XooX",
    "XX  XooX",
    "X    XooX",
    "     XooX",
    "      XooX",
    "      XooX",
    "       XX",
};

CursorImage ArrowImage() {
  CursorImage c;
  // Starts see-through: AND bit 1 with XOR bit 0 leaves the screen as it is. Clearing the AND bit
  // gives black, and setting the XOR bit as well gives white.
  std::memset(c.andMask, 0xFF, sizeof c.andMask);
  std::memset(c.xorMask, 0x00, sizeof c.xorMask);
  int y = 0;
  for (const char* row : kArrow) {
    for (int x = 0; row[x] != '\0'; ++x) {
      // A row is 32 pixels in 4 bytes, leftmost pixel in the high bit. For x = 10, y = 2 this is
      // byte 9 and bit 0x20.
      const int byte = y * 4 + x / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      if (row[x] == 'X' || row[x] == 'o') c.andMask[byte] &= static_cast<uint8_t>(~bit);
      if (row[x] == 'o') c.xorMask[byte] |= bit;
    }
    ++y;
  }
  return c;
}

// Returns the handle for `name`, adding the image if the name is new. Names compare without regard
// to case, and for a known name the passed image is dropped, so repeated calls for the arrow do
// not grow the table.
HCURSOR Add(const std::string& name, const CursorImage& image) {
  auto& cursors = Cursors();
  for (size_t i = 0; i < cursors.size(); ++i) {
    if (strcasecmp(cursors[i].name.c_str(), name.c_str()) == 0) {
      return static_cast<HCURSOR>(kCursorBase + i);
    }
  }
  cursors.push_back({name, image});
  return static_cast<HCURSOR>(kCursorBase + cursors.size() - 1);
}

void ApplyToHost() {
  CursorTable& s = TheCursors();
  if (!qor::host::HasHost()) return;
  // Null hides the cursor, either because the count is negative or because the handle has no
  // image, as with handle 0.
  const CursorImage* image = s.cursorCount >= 0 ? qor::user::CursorImageOf(s.cursor) : nullptr;
  qor::host::CurrentHost().SetCursorImage(image);
}

}  // namespace

namespace qor::user::internal {
HCURSOR ArrowCursor() { return Add("#32512", ArrowImage()); }
}  // namespace qor::user::internal

namespace qor::user {

// The pointer leads into the table's vector, so a later Add may move the image; use it before
// loading another cursor.
const CursorImage* CursorImageOf(HCURSOR cursor) {
  auto& cursors = Cursors();
  if (cursor < kCursorBase) return nullptr;
  const size_t i = static_cast<size_t>(cursor - kCursorBase);
  return i < cursors.size() ? &cursors[i].image : nullptr;
}

bool ParseCursorFile(const uint8_t* data, size_t size, CursorImage* out) {
  using gdi::ReadLe16;
  using gdi::ReadLe32;
  // 6 bytes of file header and 16 of the first directory entry, the one entry that is read.
  if (!data || size < 6 + 16) return false;
  if (ReadLe16(data) != 0 || (ReadLe16(data + 2) != 2 && ReadLe16(data + 2) != 1) ||
      ReadLe16(data + 4) < 1) {
    return false;
  }
  const uint8_t* entry = data + 6;
  // The size fields are single bytes in which 0 stands for 256. Such an image then fails the
  // 32-pixel limit below, instead of passing as an empty one.
  const int width = entry[0] == 0 ? 256 : entry[0];
  const int height = entry[1] == 0 ? 256 : entry[1];
  const uint32_t offset = ReadLe32(entry + 12);
  // The masks hold 32 by 32 pixels, so this limit keeps the writes in the loop inside them. The
  // offset check keeps `size - offset` from wrapping round.
  if (width > 32 || height > 32 || offset > size) return false;
  const uint8_t* header = data + offset;
  gdi::DibHeader dib;
  if (!gdi::ReadDibHeader(header, size - offset, &dib)) return false;
  const uint32_t headerSize = dib.size;
  uint32_t colours = dib.colorsUsed;
  if (dib.bitCount != 1 || dib.compression != gdi::kDibUncompressed) return false;
  if (colours == 0) colours = 2;
  if (colours > 2) return false;
  // DIB rows are padded to 4 bytes: widths 1 to 32 all give a stride of 4.
  const size_t stride = static_cast<size_t>((width + 31) / 32) * 4;
  const size_t table = headerSize + static_cast<size_t>(colours) * 4;
  // The XOR rows come first, then as many AND rows. With a 40-byte header, 2 colours and 32 rows:
  // 40 + 8 + 2 * 4 * 32 = 304 bytes.
  const size_t need = table + 2 * stride * static_cast<size_t>(height);
  if (size - offset < need) return false;
  // Index 1 is normally white; a table that has it darker is inverted.
  bool invert = false;
  if (colours == 2) {
    const uint8_t* c0 = header + headerSize;
    const uint8_t* c1 = c0 + 4;
    // Compares the sums of the three colour bytes. With white at index 0 and black at index 1 it
    // is 0 < 765, so the XOR bits are flipped.
    invert = (c1[0] + c1[1] + c1[2]) < (c0[0] + c0[1] + c0[2]);
  }
  const uint8_t* xorRows = header + table;
  const uint8_t* andRows = xorRows + stride * static_cast<size_t>(height);
  CursorImage c;
  // An image smaller than 32 by 32 fills the top left corner; the rest keeps these see-through
  // values.
  std::memset(c.andMask, 0xFF, sizeof c.andMask);
  std::memset(c.xorMask, 0x00, sizeof c.xorMask);
  c.hotX = ReadLe16(entry + 4);
  c.hotY = ReadLe16(entry + 6);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const size_t src = static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      const bool a = andRows[src + static_cast<size_t>(x / 8)] & bit;
      bool xo = xorRows[src + static_cast<size_t>(x / 8)] & bit;
      if (invert) xo = !xo;
      const int byte = y * 4 + x / 8;
      if (!a) c.andMask[byte] &= static_cast<uint8_t>(~bit);
      if (xo) c.xorMask[byte] |= bit;
    }
  }
  *out = c;
  return true;
}

}  // namespace qor::user

namespace qor::user::testing {

int CursorDisplayCount() { return TheCursors().cursorCount; }

}  // namespace qor::user::testing

int ShowCursor(BOOL show) {
  CursorTable& s = TheCursors();
  const bool wasVisible = s.cursorCount >= 0;
  s.cursorCount += show ? 1 : -1;
  // The host hears of it when visibility changes, not at each call. From 0, hiding twice gives -1
  // and -2 with one call to the host, and it takes two shows to bring the cursor back.
  if (wasVisible != (s.cursorCount >= 0)) ApplyToHost();
  return s.cursorCount;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorTable& s = TheCursors();
  const HCURSOR old = s.cursor;
  if (cursor == old) return old;
  s.cursor = cursor;
  // While hidden, the new handle is just recorded; ShowCursor passes it on when the count returns
  // to 0.
  if (s.cursorCount >= 0) ApplyToHost();
  return old;
}

HCURSOR GetCursor() { return TheCursors().cursor; }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  if (!instance) {
    // Every built-in cursor is the arrow here.
    return IS_INTRESOURCE(name) ? ArrowCursor() : 0;
  }
  std::string key;
  if (IS_INTRESOURCE(name)) {
    // A numeric name becomes text, 5 giving "#5", so that numbers and strings share one lookup.
    key = "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  } else {
    key = name;
  }
  // A cursor loaded before is found here without reading its resource again. A failed load adds
  // nothing, so the next call tries afresh.
  for (size_t i = 0; i < Cursors().size(); ++i) {
    if (strcasecmp(Cursors()[i].name.c_str(), key.c_str()) == 0) {
      return static_cast<HCURSOR>(kCursorBase + i);
    }
  }
  qor::kernel::ResourceBytes bytes{};
  CursorImage image;
  if (qor::kernel::FindModuleResource("CURSOR", key, &bytes) &&
      qor::user::ParseCursorFile(bytes.data, bytes.size, &image)) {
    return Add(key, image);
  }
  return 0;
}

BOOL DestroyCursor(HCURSOR cursor) {
  // Cursors live as long as the program; a handle stays good.
  return qor::user::CursorImageOf(cursor) ? TRUE : FALSE;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  // A standard icon's handle is its number, which is what the layer draws
  // it by (a static SS_ICON control, STM_SETICON). Other icons are handles
  // to name them by; nothing draws them.
  const uintptr_t id = IS_INTRESOURCE(name) ? reinterpret_cast<uintptr_t>(name) : 0;
  if (!instance && id >= IDI_APPLICATION_ID && id <= IDI_ASTERISK_ID) return static_cast<HICON>(id);
  // Keeps the low byte of a number: 300 (0x12C) gives 0xB02C, and 44 gives the same handle. String
  // names share 0xB100, which no number can reach.
  return static_cast<HICON>(kIconBase + (id ? (id & 0xFF) : 0x100));
}

void GetCursorPos(POINT* point) {
  if (!point) return;
  int x = 0, y = 0;
  qor::host::CurrentHost().PointerPosition(x, y);
  point->x = static_cast<int16_t>(x);
  point->y = static_cast<int16_t>(y);
}

void SetCursorPos(int x, int y) {
  const ScreenRect screen = ScreenBounds();
  // Clamps to the last pixel inside the screen: with a right edge of 640, 700 becomes 639 and -5
  // becomes 0.
  x = x < 0 ? 0 : x >= screen.right ? screen.right - 1 : x;
  y = y < 0 ? 0 : y >= screen.bottom ? screen.bottom - 1 : y;
  qor::host::CurrentHost().SetPointerPosition(x, y);
  // Where it went is the host's to say (a daemon's pointer does not move).
  ForgetPointerPlace();
}
