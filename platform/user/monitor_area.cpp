// SPDX-License-Identifier: MIT
#include "platform/user/monitor_area.h"

#include "platform/host/host.h"
#include "platform/host/monitors.h"

namespace qor::user {
namespace {

RECT Rect16(int left, int top, int right, int bottom) {
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
}

}  // namespace

RECT MonitorAreaOf(const RECT& r) {
  const qor::host::MonitorList monitors = qor::host::CurrentHost().Monitors();
  if (monitors.empty()) {
    return Rect16(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  const qor::host::PixelRect of{r.left, r.top, r.right, r.bottom};
  const qor::host::PixelRect& area = monitors[qor::host::MonitorOfRect(monitors, of)].area;
  return Rect16(area.left, area.top, area.right, area.bottom);
}

RECT MonitorAreaOfWindow(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return MonitorAreaOf(r);
}

}  // namespace qor::user
