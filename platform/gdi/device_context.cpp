// SPDX-License-Identifier: MIT
// The DC calls that set up where drawing goes, and the upkeep of the DC
// table (its lookup is inline in device_context.h).
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/kernel/program_run.h"

namespace qor::gdi {
namespace {

// The run's hold on the DC table: the records are its own from its first
// DC to its end. A run inside another (a test's) gives the outer run's
// records back when it ends.
struct RunDCs {
  RunDCs() : outer(g_deviceContexts) { g_deviceContexts.fill(DeviceContext{}); }
  ~RunDCs() { g_deviceContexts = outer; }
  RunDCs(const RunDCs&) = delete;
  RunDCs& operator=(const RunDCs&) = delete;
  DCTable outer;
};

// Every path that walks or fills the table goes through here.
DCTable& Table() {
  qor::kernel::RunPart<RunDCs>();
  return g_deviceContexts;
}

}  // namespace

// Hands out the lowest free record, so handles run from 0x8000 to 0x80FF and a freed handle's
// number soon comes back for another DC. The new DC has no surface and an empty clip: it draws
// nowhere until PlaceDC or a bitmap selection gives it both.
HDC AllocateDC() {
  auto& table = Table();
  for (size_t i = 0; i < kMaxDCs; ++i) {
    if (!table[i].inUse) {
      DeviceContext& dc = table[i];
      dc = DeviceContext{};
      dc.inUse = true;
      dc.brush = GetStockObject(WHITE_BRUSH);
      dc.pen = GetStockObject(BLACK_PEN);
      dc.font = GetStockObject(SYSTEM_FONT);
      return static_cast<HDC>(kDcBase + i);
    }
  }
  return 0;
}

// Clears the whole record, target included, so that a stale handle given to PixelTargetOf draws
// nowhere. A handle not in use is ignored. The selected objects are only forgotten here, not
// deleted.
void FreeDC(HDC dc) {
  if (DeviceContext* r = LookupDC(dc)) *r = DeviceContext{};
}

// SelectObject asks this to keep a bitmap in one DC at a time. The memoryDC test keeps window DCs,
// whose bitmap field stays 0, out of the answer.
HDC DCHoldingBitmap(HBITMAP bitmap) {
  auto& table = Table();
  for (size_t i = 0; i < kMaxDCs; ++i) {
    if (table[i].inUse && table[i].memoryDC && table[i].bitmap == bitmap) {
      return static_cast<HDC>(kDcBase + i);
    }
  }
  return 0;
}

namespace {

// Turns the clip into logical coordinates once, so a pixel write needs no origin arithmetic. With
// origin (4, 2), clip.left 10 and stride 100, left is 6 and base is 2 * 100 + 4 = 204; logical (6,
// 0) is then index 210, which is row 2, column 10.
PixelTarget TargetOf(const DeviceContext& dc) {
  PixelTarget t;
  if (!dc.surface || dc.clip.Empty()) return t;
  t.surface = dc.surface;
  // Widened before subtracting, since a viewport origin may be any int and the difference could
  // overflow one.
  t.left = int64_t{dc.clip.left} - dc.originX;
  t.top = int64_t{dc.clip.top} - dc.originY;
  t.width = static_cast<uint64_t>(dc.clip.right - dc.clip.left);
  t.height = static_cast<uint64_t>(dc.clip.bottom - dc.clip.top);
  t.stride = dc.surface->stride;
  // The index of logical (0, 0). It may be negative or past the pixels when the origin lies
  // outside the surface; only points inside the clip give a valid index.
  t.base = int64_t{dc.originY} * t.stride + dc.originX;
  t.pixels = dc.surface->pixels;
  if (dc.surface->changedPoints != nullptr) {
    t.list = dc.surface->changedPoints;
    t.listRoom = dc.surface->changedPointCapacity;
  }
  return t;
}

}  // namespace

void UpdatePixelTarget(DeviceContext& dc) { dc.target = TargetOf(dc); }

// Rebuilds the target from the record and compares field by field. The stride, pixels and
// changed-points list are copies of the surface's own, so changing those on a surface makes the
// target stale just as moving the origin does.
bool PixelTargetIsCurrent(HDC dc) {
  const PixelTarget& t = PixelTargetOf(dc);
  const DeviceContext* r = LookupDC(dc);
  const PixelTarget expected = r ? TargetOf(*r) : PixelTarget{};
  return t.surface == expected.surface && t.left == expected.left && t.top == expected.top &&
         t.width == expected.width && t.height == expected.height &&
         t.stride == expected.stride && t.base == expected.base && t.pixels == expected.pixels &&
         t.list == expected.list && t.listRoom == expected.listRoom;
}

void PlaceDC(DeviceContext& dc, host::Surface* surface, host::PixelRect area,
             host::PixelRect visible) {
  dc.surface = surface;
  // The viewport offset survives a new placement: with viewportX 5 and area.left 20, logical x 0
  // lands on surface column 25. Only the area's top-left corner is used; its size plays no part.
  dc.originX = dc.viewportX;
  dc.originY = dc.viewportY;
  dc.clip.Clear();
  if (surface) {
    dc.originX += area.left;
    dc.originY += area.top;
    dc.clip = visible;
    // `visible` may reach past the surface. Cutting it here keeps the clip inside the pixels, and
    // the drawing code relies on that as its only bounds check.
    dc.clip.Intersect(host::PixelRect{0, 0, surface->width, surface->height});
  }
  UpdatePixelTarget(dc);
}

void RetargetDCs(host::Surface* from, host::Surface* to) {
  for (DeviceContext& dc : Table()) {
    if (dc.inUse && dc.surface == from) {
      dc.surface = to;
      // With no surface left the clip must be empty too: PenPixel tests only the clip before it
      // dereferences the surface.
      if (!to) dc.clip.Clear();
      UpdatePixelTarget(dc);
    }
  }
}

void FillSurfaceRect(DeviceContext& dc, host::PixelRect r, uint32_t pixel, bool invert) {
  r.Intersect(dc.clip);
  if (r.Empty() || !dc.surface) return;
  host::Surface* s = dc.surface;
  // A fill with nothing after the last one (or nothing at all) waiting to
  // be shown is kept as a fill; one that covers the fill before replaces it.
  const bool nothingAfterFill = s->changed.Empty() && s->changedPointCount == 0;
  const host::PixelRect& before = s->filled;
  const bool coversFill = before.Empty() ||
                          (r.left <= before.left && r.top <= before.top &&
                           r.right >= before.right && r.bottom >= before.bottom);
  if (!invert && nothingAfterFill && coversFill) {
    s->filled = r;
    s->fillValue = pixel;
    if (s->blank && pixel == 0) return;  // black already
    s->blank = false;
  } else {
    s->changed.Add(r);
    s->blank = false;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = s->pixels + static_cast<size_t>(y) * static_cast<size_t>(s->stride);
    if (invert) {
      for (int x = r.left; x < r.right; ++x) row[x] ^= 0x00FFFFFF;
    } else {
      std::fill(row + r.left, row + r.right, pixel);
    }
  }
}

}  // namespace qor::gdi

using qor::gdi::DeviceContext;
using qor::gdi::LookupDC;

int GetDeviceCaps(HDC dc, int index) {
  (void)dc;  // every DC is on the one screen
  const qor::host::ScreenInfo s = qor::host::CurrentHost().Screen();
  switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // 254 / 960 is 25.4 mm over 96 pixels. Multiplying first keeps the precision: a width of 1920
    // gives 508, and fractions are dropped.
    case HORZSIZE: return s.width * 254 / 960;  // millimetres at 96 pixels an inch
    case VERTSIZE: return s.height * 254 / 960;
    case HORZRES: return s.width;
    case VERTRES: return s.height;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;  // more colours than a table holds
    case NUMFONTS: return 0;
    case RASTERCAPS: return 0x0001 | 0x0008 | 0x0800;  // RC_BITBLT | RC_BITMAP64 | RC_DIBTODEV
    case ASPECTX: return s.aspectX;
    case ASPECTY: return s.aspectY;
    // The diagonal of one pixel: aspects of 36 and 36 give 50.9, rounded to 51. Working in double
    // avoids integer overflow, and the cap keeps the answer within 16 bits.
    case ASPECTXY: {
      double d = std::sqrt(static_cast<double>(s.aspectX) * s.aspectX +
                           static_cast<double>(s.aspectY) * s.aspectY);
      return d < 32767.0 ? static_cast<int>(std::lround(d)) : 32767;
    }
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    default: return 0;
  }
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* r = LookupDC(dc);
  if (!r) return ERROR;
  qor::host::PixelRect c{r->originX + left, r->originY + top, r->originX + right,
                         r->originY + bottom};
  // The clip can only shrink here. It grows again when PlaceDC places the DC or a bitmap is
  // selected, both of which set it anew.
  r->clip.Intersect(c);
  qor::gdi::UpdatePixelTarget(*r);
  return r->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC dc, RECT* rect) {
  DeviceContext* r = LookupDC(dc);
  if (!r) return ERROR;
  // RECT's fields are 16-bit; the values wrap as SetRect's do.
  rect->left = static_cast<int16_t>(r->clip.left - r->originX);
  rect->top = static_cast<int16_t>(r->clip.top - r->originY);
  rect->right = static_cast<int16_t>(r->clip.right - r->originX);
  rect->bottom = static_cast<int16_t>(r->clip.bottom - r->originY);
  return r->clip.Empty() ? NULLREGION : SIMPLEREGION;
}

DWORD SetViewportOrg(HDC dc, int x, int y) {
  DeviceContext* r = LookupDC(dc);
  if (!r) return 0;
  // The viewport origin is kept relative to the window's own corner.
  DWORD old = MAKELONG(static_cast<WORD>(r->viewportX), static_cast<WORD>(r->viewportY));
  // Takes the old offset out and puts the new one in: origin 25 with viewport 5 becomes 28 for x =
  // 8. The clip stays on the same surface pixels, so its logical coordinates shift the other way.
  r->originX += x - r->viewportX;
  r->originY += y - r->viewportY;
  r->viewportX = x;
  r->viewportY = y;
  qor::gdi::UpdatePixelTarget(*r);
  return old;
}

DWORD GetViewportOrg(HDC dc) {
  DeviceContext* r = LookupDC(dc);
  if (!r) return 0;
  return MAKELONG(static_cast<WORD>(r->viewportX), static_cast<WORD>(r->viewportY));
}

int SetROP2(HDC dc, int mode) {
  DeviceContext* r = LookupDC(dc);
  // A mode outside 1 to 16 changes nothing and answers 0, which no valid mode uses.
  if (!r || mode < 1 || mode > 16) return 0;
  int old = r->rop2;
  r->rop2 = mode;
  return old;
}

int GetROP2(HDC dc) {
  DeviceContext* r = LookupDC(dc);
  return r ? r->rop2 : 0;
}
