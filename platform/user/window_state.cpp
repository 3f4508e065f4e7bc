// The shared state of USER, handle lookup, z-order and surfaces.
#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/kernel/kernel.h"
#include "platform/user/window_table.h"
#include "platform/user/wiped_text.h"

namespace qor::user::internal {
namespace {

void InitDesktop(State& s) {
  auto desktop = std::make_unique<Window>();
  desktop->used = true;
  desktop->handle = kDesktop;
  desktop->style = WS_VISIBLE;
  desktop->text = "";
  s.windows.clear();
  s.windows.push_back(std::move(desktop));
}

}  // namespace

State& S() {
  static State* state = [] {
    auto* s = new State();
    InitDesktop(*s);
    qor::kernel::AddPlatformResetHook(&ResetUser);
    return s;
  }();
  return *state;
}

void ResetUser() {
  // Only records are dropped here: the host that owned the surfaces is
  // replaced along with them, and no window hears of it.
  State& s = S();
  for (auto& w : s.windows) {
    if (w) WipeText(w->text);
  }
  s = State();
  InitDesktop(s);
}

Window* Find(HWND hwnd) {
  if (hwnd <= kDesktop) return nullptr;
  State& s = S();
  size_t i = static_cast<size_t>(hwnd - kWindowBase);
  if (i >= s.windows.size()) return nullptr;
  Window* w = s.windows[i].get();
  return (w && w->used) ? w : nullptr;
}

Window& Desktop() { return *S().windows[0]; }

ScreenRect ScreenBounds() {
  qor::host::ScreenInfo info = qor::host::CurrentHost().Screen();
  return ScreenRect{0, 0, info.width, info.height};
}

bool IsTopLevel(const Window& w) { return (w.style & WS_CHILD) == 0; }

HWND TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && !IsTopLevel(*w)) {
    Window* p = Find(w->parent);
    if (!p) break;
    w = p;
  }
  return w ? w->handle : 0;
}

bool ReallyVisible(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (IsTopLevel(*w)) return true;
  }
  return false;
}

bool ReallyEnabled(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (w->style & WS_DISABLED) return false;
    if (IsTopLevel(*w)) return true;
  }
  return false;
}

// A window is in the topmost band when it or one of its owners is topmost:
// an owned window must stay above its owner.
bool InTopmostBand(const Window& w) {
  const Window* o = &w;
  for (int depth = 0; o && depth < 64; ++depth) {
    if (o->exStyle & WS_EX_TOPMOST) return true;
    o = Find(o->owner);
  }
  return false;
}

void PlaceTopLevel(HWND hwnd, HWND insertAfter) {
  State& s = S();
  Window* w = Find(hwnd);
  if (!w) return;
  auto& z = s.topLevels;
  z.erase(std::remove(z.begin(), z.end(), hwnd), z.end());
  const bool topmost = InTopmostBand(*w);
  auto bandStart = [&] {
    if (topmost) return z.begin();
    return std::find_if(z.begin(), z.end(), [](HWND h) {
      Window* o = Find(h);
      return o && !InTopmostBand(*o);
    });
  };
  auto bandEnd = [&] {
    if (!topmost) return z.end();
    return std::find_if(z.begin(), z.end(), [](HWND h) {
      Window* o = Find(h);
      return o && !InTopmostBand(*o);
    });
  };
  auto pos = bandStart();
  if (insertAfter == HWND_BOTTOM) {
    pos = bandEnd();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST &&
             insertAfter != HWND_NOTOPMOST) {
    auto it = std::find(z.begin(), z.end(), insertAfter);
    if (it != z.end()) pos = std::clamp(it + 1, bandStart(), bandEnd());
  }
  z.insert(pos, hwnd);
  // Owned windows go above their owner.
  if (insertAfter != HWND_BOTTOM) {
    std::vector<HWND> owned;
    for (HWND h : z) {
      Window* o = Find(h);
      if (o && o->owner == hwnd) owned.push_back(h);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) PlaceTopLevel(*it, HWND_TOP);
  }
}

void RestackSurfaces() {
  State& s = S();
  auto& host = qor::host::CurrentHost();
  for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it) {
    Window* w = Find(*it);
    if (w && w->surface) host.RaiseSurface(w->surface);
  }
}

// The saver's surface: a pop-up, topmost, exactly over the screen. Any
// other top-level window is an ordinary one.
static qor::host::SurfaceKind KindFor(const Window& w) {
  const ScreenRect screen = ScreenBounds();
  const bool covers = w.rect.left == screen.left && w.rect.top == screen.top &&
                      w.rect.right == screen.right && w.rect.bottom == screen.bottom;
  if ((w.style & WS_POPUP) && (w.exStyle & WS_EX_TOPMOST) && covers) {
    return qor::host::SurfaceKind::kSaver;
  }
  return qor::host::SurfaceKind::kWindow;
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

void SetWindowObject(HWND hwnd, void* object) {
  if (Window* w = Find(hwnd)) w->object = object;
}

void* GetWindowObject(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->object : nullptr;
}

qor::host::Surface* WindowSurface(HWND hwnd) {
  Window* top = Find(TopLevelOf(hwnd));
  return top ? top->surface : nullptr;
}

static qor::host::PixelRect InSurface(HWND hwnd, const ScreenRect& r) {
  Window* top = Find(TopLevelOf(hwnd));
  if (!top) return {};
  return qor::host::PixelRect{r.left - top->rect.left, r.top - top->rect.top,
                              r.right - top->rect.left, r.bottom - top->rect.top};
}

qor::host::PixelRect WindowRectInSurface(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? InSurface(hwnd, w->rect) : qor::host::PixelRect{};
}

qor::host::PixelRect ClientRectInSurface(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? InSurface(hwnd, w->client) : qor::host::PixelRect{};
}

bool IsCaptionActive(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->captionActive;
}

}  // namespace qor::user
