// SPDX-License-Identifier: MIT
// The surfaces of top-level windows: made, moved, stacked and replaced as
// their windows change, and where a window lies in its top-level window's
// surface.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/user/host_images.h"
#include "platform/user/window_table.h"

namespace qor::user::internal {
namespace {

// The saver's surface: a pop-up, topmost, exactly over the screen. An
// owned pop-up without a caption (a dropped list, a menu) is shown above
// the program's windows for a moment. Any other top-level window is an
// ordinary one.
qor::host::SurfaceKind KindFor(const Window& w) {
  if (CoversScreenAsSaver(w)) return qor::host::SurfaceKind::kSaver;
  if ((w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION && Find(w.owner)) {
    return qor::host::SurfaceKind::kPopup;
  }
  return qor::host::SurfaceKind::kWindow;
}

}  // namespace

void RestackSurfaces() {
  auto& host = qor::host::CurrentHost();
  const std::vector<HWND>& z = TopLevels();
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    Window* w = Find(*it);
    if (w && w->surface) host.RaiseSurface(w->surface);
  }
}

void UpdateSurfaceKind(Window& w) {
  if (!IsTopLevel(w)) return;
  auto& host = qor::host::CurrentHost();
  const qor::host::SurfaceKind kind = KindFor(w);
  const int width = std::max(1, w.rect.Width());
  const int height = std::max(1, w.rect.Height());
  if (w.surface && kind == w.surfaceKind) {
    host.MoveSurface(w.surface, w.rect.left, w.rect.top, width, height);
    return;
  }
  qor::host::SurfaceOptions options;
  options.kind = kind;
  options.title = w.text;
  options.scale = ScaleForKind(kind);
  w.scale = options.scale;
  options.icon = qor::user::ProgramIcon();
  if (Window* owner = Find(w.owner)) options.owner = owner->surface;
  qor::host::Surface* old = w.surface;
  qor::host::Surface* fresh = host.CreateSurface(options, w.rect.left, w.rect.top, width, height);
  if (old && fresh) {
    // What the old surface showed at its top-left stays.
    const int cw = std::min(old->width, fresh->width);
    const int ch = std::min(old->height, fresh->height);
    for (int y = 0; y < ch; ++y) {
      std::copy(old->pixels + static_cast<size_t>(y) * static_cast<size_t>(old->stride),
                old->pixels + static_cast<size_t>(y) * static_cast<size_t>(old->stride) +
                    static_cast<size_t>(cw),
                fresh->pixels + static_cast<size_t>(y) * static_cast<size_t>(fresh->stride));
    }
  }
  w.surface = fresh;
  w.surfaceKind = kind;
  if (old) {
    qor::gdi::RetargetDCs(old, fresh);
    host.DestroySurface(old);
    // Surfaces already made for windows owned by this one keep the owner
    // they were made with: a window changes kind when it starts or stops
    // covering the screen (the saver, as it is set up), before it owns any.
  }
  if (fresh && (w.style & WS_VISIBLE)) host.ShowSurface(fresh, true);
  RestackSurfaces();
}

}  // namespace qor::user::internal

using namespace qor::user::internal;

namespace qor::user {
namespace {

qor::host::PixelRect InSurface(HWND hwnd, const ScreenRect& r) {
  Window* top = Find(TopLevelOf(hwnd));
  if (!top) return {};
  return qor::host::PixelRect{r.left - top->rect.left, r.top - top->rect.top,
                              r.right - top->rect.left, r.bottom - top->rect.top};
}

}  // namespace

qor::host::Surface* WindowSurface(HWND hwnd) {
  Window* top = Find(TopLevelOf(hwnd));
  return top ? top->surface : nullptr;
}

qor::host::PixelRect WindowRectInSurface(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? InSurface(hwnd, w->rect) : qor::host::PixelRect{};
}

qor::host::PixelRect ClientRectInSurface(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? InSurface(hwnd, w->client) : qor::host::PixelRect{};
}

}  // namespace qor::user
