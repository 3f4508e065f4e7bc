// SPDX-License-Identifier: MIT
// DrawText: the text laid out by text_layout.h, drawn in the DC's font
// and colours through GDI's glyph runs.
#include <algorithm>
#include <cstring>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_render.h"
#include "platform/user/drawing.h"
#include "platform/user/text_layout.h"

namespace {

using qor::gdi::DeviceContext;
using qor::gdi::FaceOfFont;
using qor::gdi::FontFace;
using qor::gdi::LookupDC;

// A null text counts as empty whatever the count says, and any negative count, not just -1,
// measures up to the terminator.
int LengthOf(LPCSTR text, int count) {
  if (!text) return 0;
  if (count < 0) return static_cast<int>(std::strlen(text));
  return count;
}

}  // namespace

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* d = LookupDC(dc);
  if (!d || !rect) return 0;
  count = LengthOf(text, count);
  FontFace& face = FaceOfFont(d->font);
  const qor::gdi::FontMetrics& m = face.Metrics();
  const int rectWidth = rect->right - rect->left;
  const auto lines = qor::user::LayoutText(
      text, count, format, rectWidth, [&face](uint8_t c) { return face.Advance(c); },
      8 * std::max(1, m.aveCharWidth));
  const int lineHeight = m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
  const int total = lineHeight * static_cast<int>(lines.size());
  // Measuring ends here, before anything is drawn. Only right and bottom change, and both are held
  // to the 16-bit range: left 100 with a widest line of 40000 gives right 32767, not a wrapped
  // negative number. The returned height is not clamped.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    rect->right = static_cast<int16_t>(std::clamp(rect->left + widest, -32768, 32767));
    rect->bottom = static_cast<int16_t>(std::clamp(rect->top + total, -32768, 32767));
    return total;
  }
  int y = rect->top;
  if (format & DT_SINGLELINE) {
    // Centring wins when both flags are set. A 13-pixel line in a 20-pixel rectangle starts 3
    // below its top; a line taller than the rectangle starts above it.
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - lineHeight;
  }
  if (!d->surface) return total;
  // A copy, so the DC keeps its own clip. DT_NOCLIP lifts only the limit to the rectangle; the
  // DC's clip still holds.
  qor::host::PixelRect clip = d->clip;
  if (!(format & DT_NOCLIP))
    clip.Intersect(qor::gdi::ToSurface(*d, rect->left, rect->top, rect->right, rect->bottom));
  for (const auto& line : lines) {
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rectWidth - line.width) / 2;
    else if (format & DT_RIGHT) x = rect->right - line.width;
    if (d->bkMode == OPAQUE && line.width > 0) {
      // The fill takes its clip from the DC it is given, so a copy carries the narrowed one. It
      // covers m.height, which leaves any external leading between lines unpainted.
      DeviceContext clipped = *d;
      clipped.clip = clip;
      qor::gdi::FillSurfaceRect(clipped,
                                qor::gdi::ToSurface(*d, x, y, x + line.width, y + m.height),
                                qor::gdi::ToPixel(d->bkColor), false);
    }
    qor::gdi::GlyphRun run;
    // The run only points into the line's text and positions, so `lines` must outlive the draw
    // call.
    run.text = line.text.data();
    run.count = static_cast<int>(line.text.size());
    run.penX = line.x.data();
    run.x = d->originX + x;
    run.top = d->originY + y;
    run.underlined = &line.underlined;
    run.skipControls = true;
    qor::gdi::DrawGlyphRun(*d->surface, clip, face, run, d->textColor);
    y += lineHeight;
  }
  return total;
}
