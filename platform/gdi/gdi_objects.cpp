// SPDX-License-Identifier: MIT
// The object table: stock objects in fixed slots at the front, created
// objects after them. Handles are reused round-robin so that a stale
// handle is unlikely to name a new object at once.
#include "platform/gdi/gdi_objects.h"

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/program_run.h"

namespace qor::gdi {
namespace {

// A handle is this base plus the slot number, so handles run from 0x4000 to 0x6FFF and 0 can stand
// for failure. GetStockObject writes the same base as a literal; the two must change together.
constexpr HGDIOBJ kObjectBase = 0x4000;
constexpr size_t kMaxObjects = 0x3000;
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;
// The memory DCs' default bitmap follows the stock objects.
constexpr size_t kDefaultBitmapSlot = kStockCount;
// Stock objects take slots 0 to 16 and the default bitmap slot 17, so the program's objects start
// at 18.
constexpr size_t kFirstFree = kDefaultBitmapSlot + 1;

GdiObject Stock(int index) {
  GdiObject o;
  o.stockIndex = index;
  o.systemOwned = true;
  switch (index) {
    case WHITE_BRUSH: o.kind = ObjectKind::kBrush; o.color = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o.kind = ObjectKind::kBrush; o.color = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o.kind = ObjectKind::kBrush; o.color = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o.kind = ObjectKind::kBrush; o.color = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o.kind = ObjectKind::kBrush; o.color = RGB(0, 0, 0); break;
    case NULL_BRUSH: o.kind = ObjectKind::kBrush; o.hollow = true; break;
    case WHITE_PEN: o.kind = ObjectKind::kPen; o.color = RGB(255, 255, 255); break;
    case BLACK_PEN: o.kind = ObjectKind::kPen; o.color = RGB(0, 0, 0); break;
    case NULL_PEN: o.kind = ObjectKind::kPen; o.hollow = true; o.penStyle = PS_NULL; break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT: o.kind = ObjectKind::kFont; break;
    case DEFAULT_PALETTE: o.kind = ObjectKind::kPalette; break;
    // LookupObject refuses the slot as free, and Insert never fills it because it searches from
    // kFirstFree on.
    default: o.kind = ObjectKind::kFree; break;  // 9 is no stock object
  }
  return o;
}

// The run's objects: the stock objects and the default bitmap from the
// start, the program's after them.
struct Table {
  Table() {
    // The vector gets its full size here and never grows, so pointers from LookupObject are not
    // moved by later inserts.
    objects.assign(kMaxObjects, GdiObject{});
    for (int i = 0; i < kStockCount; ++i) objects[static_cast<size_t>(i)] = Stock(i);
    // One black pixel, as Windows' monochrome default bitmap starts.
    defaultSurface = host::Surface{};
    defaultSurface.pixels = &defaultPixel;
    defaultSurface.width = defaultSurface.height = defaultSurface.stride = 1;
    GdiObject bitmap;
    bitmap.kind = ObjectKind::kBitmap;
    bitmap.systemOwned = true;
    bitmap.bitmapSurface = &defaultSurface;
    objects[kDefaultBitmapSlot] = bitmap;
  }
  // The default surface and its bitmap object point at members of this very table; a copy's
  // pointers would still lead to the original.
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  std::vector<GdiObject> objects;
  size_t nextFree = kFirstFree;
  uint32_t defaultPixel = 0;
  host::Surface defaultSurface;
};

Table& Objects() { return qor::kernel::RunPart<Table>(); }

}  // namespace

namespace {

HGDIOBJ Insert(GdiObject object) {
  Table& t = Objects();
  // Looks at every slot after the fixed ones at most once, so a full table ends the loop and gives
  // 0.
  for (size_t n = 0; n < kMaxObjects - kFirstFree; ++n) {
    size_t i = t.nextFree;
    // The cursor moves on whether or not the slot is free, so a slot just released waits until the
    // search comes round again. After slot 0x2FFF it returns to 18, never into the stock objects.
    t.nextFree = (i + 1 >= kMaxObjects) ? kFirstFree : i + 1;
    if (t.objects[i].kind == ObjectKind::kFree) {
      // Overrides whatever the caller left there: only the table's constructor makes stock
      // objects.
      object.stockIndex = -1;
      t.objects[i] = std::move(object);
      return static_cast<HGDIOBJ>(kObjectBase + i);
    }
  }
  return 0;
}

}  // namespace

HGDIOBJ AddObject(GdiObject object) {
  // Set here, not trusted to the caller, since the flag decides whether DeleteObject leaves the
  // object alone.
  object.systemOwned = false;
  return Insert(std::move(object));
}

HGDIOBJ AddSystemObject(GdiObject object) {
  object.systemOwned = true;
  return Insert(std::move(object));
}

GdiObject* LookupObject(HGDIOBJ handle) {
  if (handle < kObjectBase) return nullptr;
  size_t i = static_cast<size_t>(handle - kObjectBase);
  Table& t = Objects();
  // Handle 0x7000 gives slot 0x3000, one past the end. A handle whose slot has been filled again
  // finds the new object, as nothing in the handle tells them apart.
  if (i >= kMaxObjects || t.objects[i].kind == ObjectKind::kFree) return nullptr;
  return &t.objects[i];
}

HBITMAP DefaultBitmap() {
  Objects();
  return static_cast<HBITMAP>(kObjectBase + kDefaultBitmapSlot);
}

bool BrushColor(HBRUSH brush, COLORREF* color) {
  GdiObject* o = LookupObject(brush);
  // On false `color` is left unwritten; Rectangle and PatBlt then skip the fill.
  if (!o || o->kind != ObjectKind::kBrush || o->hollow) return false;
  *color = o->color;
  return true;
}

}  // namespace qor::gdi

using qor::gdi::GdiObject;
using qor::gdi::ObjectKind;

HGDIOBJ GetStockObject(int index) {
  // Index 17 must be refused too: its slot holds the default bitmap, which is no stock object.
  if (index < 0 || index > SYSTEM_FIXED_FONT || index == 9) return 0;
  qor::gdi::LookupObject(0);  // makes sure the table exists
  return static_cast<HGDIOBJ>(0x4000 + index);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiObject o;
  o.kind = ObjectKind::kBrush;
  // Only the three colour bytes are kept, so 0x02FF0000 is stored as 0x00FF0000.
  o.color = color & 0x00FFFFFF;
  return qor::gdi::AddObject(std::move(o));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  GdiObject o;
  o.kind = ObjectKind::kPen;
  o.color = color & 0x00FFFFFF;
  o.penStyle = style;
  // A width of 0 or less is stored as 1.
  o.penWidth = width < 1 ? 1 : width;
  // A hollow pen is still a real object with a handle, but the line drawing code finds no colour
  // in it and draws nothing.
  o.hollow = style == PS_NULL;
  return qor::gdi::AddObject(std::move(o));
}
