// SPDX-License-Identifier: MIT
#include "tools/qorfract/render_screen.h"

#include <time.h>

#include <algorithm>

#include "engine/random_source.h"

namespace qor::tools {

using qor::host::PixelRect;
using qor::host::Surface;

RenderScreen::RenderScreen(qor::host::ScreenInfo screen, std::optional<uint32_t> seed)
    : HeadlessHost(screen), seed_(seed) {}

RenderScreen::RenderScreen(qor::host::ScreenInfo screen, std::string_view script,
                           std::optional<uint32_t> seed)
    : HeadlessHost(screen, script), seed_(seed) {}

// With a seed, every call returns the same reading, so the time does not advance however long the
// run lasts.
qor::host::TimeOfDay RenderScreen::LocalTime() const {
  qor::host::TimeOfDay t;
  if (seed_) {
    const qor::engine::ClockReading r = qor::engine::ClockReadingForSeed(*seed_);
    t.hours = r.hours;
    t.minutes = r.minutes;
    t.seconds = r.seconds;
    t.hundredths = r.hundredths;
    return t;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  t.hours = local.tm_hour;
  t.minutes = local.tm_min;
  t.seconds = local.tm_sec;
  // A hundredth of a second is 10000000 ns: 987654321 ns gives 98, and the result stays within 0
  // to 99.
  t.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return t;
}

void RenderScreen::MarkChanged(const Surface& surface, const PixelRect& rect) {
  if (rect.Empty()) return;
  // On the screen (a pixel of a scaled surface covers scale x scale of it),
  // and clipped to it; 64-bit sums keep a far-off surface from wrapping.
  const qor::host::ScreenInfo screen = Screen();
  const int64_t k = surface.scale;
  // For example, scale 2 and screenX -10 turn a rect from 3 to 8 into -4 to 6, which is clipped to
  // 0 to 6.
  const int64_t left = std::max<int64_t>(0, surface.screenX + k * rect.left);
  const int64_t top = std::max<int64_t>(0, surface.screenY + k * rect.top);
  const int64_t right = std::min<int64_t>(screen.width, surface.screenX + k * rect.right);
  const int64_t bottom = std::min<int64_t>(screen.height, surface.screenY + k * rect.bottom);
  // A rect wholly off the screen comes out inverted: at x 700 on a 640 wide screen, left is 700
  // and right 640. Past this test all four edges lie within the screen, so the casts to int lose
  // nothing.
  if (left >= right || top >= bottom) return;
  changed_.Add(PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                         static_cast<int>(bottom)});
}

void RenderScreen::MarkWhole(const Surface& surface) {
  MarkChanged(surface, PixelRect{0, 0, surface.width, surface.height});
}

PixelRect RenderScreen::TakeChangedArea() {
  const qor::host::ScreenInfo screen = Screen();
  if (first_) {
    first_ = false;
    // Replaces whatever was gathered so far, as the whole screen already covers it.
    changed_ = PixelRect{0, 0, screen.width, screen.height};
  }
  // Picks up drawing that no Present has reported yet. The surfaces' own marks are only read here;
  // just the gathered area is cleared below.
  for (const Surface* s : surfaces_) MarkChanged(*s, s->ChangedArea());
  const PixelRect area = changed_;
  changed_.Clear();
  return area;
}

Surface* RenderScreen::CreateSurface(const qor::host::SurfaceOptions& options, int x, int y,
                                     int width, int height) {
  Surface* surface = HeadlessHost::CreateSurface(options, x, y, width, height);
  // The end of the list is the top of the stack, so a new surface starts above the others.
  surfaces_.push_back(surface);
  MarkWhole(*surface);
  return surface;
}

void RenderScreen::MoveSurface(Surface* surface, int x, int y, int width, int height) {
  // The place is read from the surface itself, so the old one must be marked before the move and
  // the new one after it; otherwise the uncovered area would be missed.
  MarkWhole(*surface);
  HeadlessHost::MoveSurface(surface, x, y, width, height);
  MarkWhole(*surface);
}

void RenderScreen::ShowSurface(Surface* surface, bool visible) {
  HeadlessHost::ShowSurface(surface, visible);
  // Showing and hiding affect the same rectangle, so one mark serves both.
  MarkWhole(*surface);
}

void RenderScreen::RaiseSurface(Surface* surface) {
  HeadlessHost::RaiseSurface(surface);
  auto it = std::find(surfaces_.begin(), surfaces_.end(), surface);
  // Nothing to record for a surface that is unknown here or already last in the list.
  if (it == surfaces_.end() || it + 1 == surfaces_.end()) return;
  surfaces_.erase(it);
  surfaces_.push_back(surface);
  MarkWhole(*surface);
}

void RenderScreen::DestroySurface(Surface* surface) {
  // Both the mark and the removal come before the base call: the mark still needs the surface's
  // place, and a pointer left in the list would be followed by the next TakeChangedArea.
  MarkWhole(*surface);
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), surface), surfaces_.end());
  HeadlessHost::DestroySurface(surface);
}

void RenderScreen::Present(Surface* surface) {
  // Read before the surface is handed on, so the record does not depend on what presenting does to
  // its marks.
  MarkChanged(*surface, surface->ChangedArea());
  HeadlessHost::Present(surface);
}

}  // namespace qor::tools
