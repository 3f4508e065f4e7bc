// SPDX-License-Identifier: MIT
// GetDC, GetWindowDC and ReleaseDC, and the DC cache behind them and
// BeginPaint: GDI keeps the device contexts, USER knows which window each
// one draws for and places it there.
#include "platform/user/window_dc.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/kernel/program_run.h"
#include "platform/user/host_images.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

struct WindowDC {
  HDC dc;
  HWND hwnd;  // 0 for the screen
  WindowDCKind kind;
};

struct DCCache {
  std::vector<WindowDC> dcs;
};

std::vector<WindowDC>& Cache() { return qor::kernel::RunPart<DCCache>().dcs; }

// Puts the DC on the window's client area (or the whole window) in its
// top-level window's surface. The screen's DC (hwnd 0) answers
// GetDeviceCaps; what is drawn through it is not shown.
void Place(gdi::DeviceContext& dc, HWND hwnd, WindowDCKind kind) {
  host::Surface* surface = hwnd ? WindowSurface(hwnd) : nullptr;
  if (!surface) {
    gdi::PlaceDC(dc, nullptr, {}, {});
    return;
  }
  const host::PixelRect area =
      kind == WindowDCKind::kWholeWindow ? WindowRectInSurface(hwnd) : ClientRectInSurface(hwnd);
  host::PixelRect visible = area;
  // A child draws only inside its parents' client areas.
  for (HWND p = GetParent(hwnd); p && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD);
       hwnd = p, p = GetParent(p)) {
    visible.Intersect(ClientRectInSurface(p));
  }
  gdi::PlaceDC(dc, surface, area, visible);
}

}  // namespace

HDC TakeWindowDC(HWND hwnd, WindowDCKind kind) {
  const HDC h = gdi::AllocateDC();
  gdi::DeviceContext* dc = gdi::LookupDC(h);
  if (!dc) return 0;
  Place(*dc, hwnd, kind);
  Cache().push_back({h, hwnd, kind});
  return h;
}

bool GiveBackWindowDC(HWND hwnd, HDC dc, WindowDCKind kind) {
  auto& cache = Cache();
  auto it = std::find_if(cache.begin(), cache.end(), [&](const WindowDC& entry) {
    return entry.dc == dc && entry.hwnd == hwnd &&
           (kind != WindowDCKind::kPaint || entry.kind == WindowDCKind::kPaint);
  });
  if (it == cache.end()) return false;
  cache.erase(it);
  gdi::FreeDC(dc);
  return true;
}

void DetachWindowDCs(HWND hwnd) {
  for (const WindowDC& entry : Cache()) {
    if (entry.hwnd != hwnd) continue;
    if (gdi::DeviceContext* dc = gdi::LookupDC(entry.dc)) gdi::PlaceDC(*dc, nullptr, {}, {});
  }
}

void ReattachWindowDCs(HWND hwnd) {
  for (const WindowDC& entry : Cache()) {
    if (entry.hwnd != hwnd) continue;
    if (gdi::DeviceContext* dc = gdi::LookupDC(entry.dc)) Place(*dc, hwnd, entry.kind);
  }
}

}  // namespace qor::user

using qor::user::WindowDCKind;

HDC GetDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  return qor::user::TakeWindowDC(hwnd, WindowDCKind::kClient);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  return qor::user::TakeWindowDC(hwnd, WindowDCKind::kWholeWindow);
}

int ReleaseDC(HWND hwnd, HDC dc) {
  return qor::user::GiveBackWindowDC(hwnd, dc, WindowDCKind::kClient) ? 1 : 0;
}
