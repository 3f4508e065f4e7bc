// SPDX-License-Identifier: MIT
// Where objects meet the DCs that hold them: SelectObject, and
// DeleteObject, which leaves a bitmap that a memory DC holds.
#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

using qor::gdi::DeviceContext;
using qor::gdi::GdiObject;
using qor::gdi::LookupDC;
using qor::gdi::ObjectKind;

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* r = LookupDC(dc);
  qor::gdi::GdiObject* o = qor::gdi::LookupObject(object);
  if (!r || !o) return 0;
  HGDIOBJ old = 0;
  switch (o->kind) {
    case qor::gdi::ObjectKind::kBrush: old = r->brush; r->brush = object; break;
    case qor::gdi::ObjectKind::kPen: old = r->pen; r->pen = object; break;
    case qor::gdi::ObjectKind::kFont: old = r->font; r->font = object; break;
    case qor::gdi::ObjectKind::kBitmap:
      // Only a memory DC takes a bitmap, and a bitmap is in one DC at a time.
      if (!r->memoryDC) return 0;
      if (r->bitmap != object && object != qor::gdi::DefaultBitmap() &&
          qor::gdi::DCHoldingBitmap(object)) {
        return 0;
      }
      old = r->bitmap;
      r->bitmap = object;
      r->surface = o->bitmapSurface;
      r->originX = r->viewportX;
      r->originY = r->viewportY;
      if (r->surface) {
        r->clip = {0, 0, r->surface->width, r->surface->height};
      } else {
        r->clip.Clear();
      }
      qor::gdi::UpdatePixelTarget(*r);
      break;
    default: return 0;
  }
  return old;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = qor::gdi::LookupObject(object);
  if (!o) return FALSE;
  if (o->systemOwned) return TRUE;
  // A memory DC draws straight into its bitmap's pixels: while one holds
  // the bitmap it stays, as Windows keeps a selected bitmap.
  if (o->kind == ObjectKind::kBitmap && qor::gdi::DCHoldingBitmap(object)) return FALSE;
  *o = GdiObject{};
  return TRUE;
}
