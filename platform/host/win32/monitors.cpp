// SPDX-License-Identifier: MIT
// The Win32 host among several monitors: EnumDisplayMonitors over the
// virtual screen (negative places included), the primary from
// MONITORINFOF_PRIMARY; a run for every other monitor (MonitorRuns), whose
// input comes to the primary's saver window as kForwardedInput; and
// WM_DISPLAYCHANGE.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/monitors.h"
#include "platform/host/win32/host_class.h"

namespace qor::host::win32 {
namespace {

// The callback that EnumDisplayMonitors runs for each monitor; its last argument carries the
// MonitorList being filled. A monitor whose details cannot be read is left out.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<MonitorList*>(list)->push_back(
        Monitor{PixelRect{r.left, r.top, r.right, r.bottom},
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
  }
  // TRUE keeps the enumeration going; FALSE would end it at this monitor.
  return TRUE;
}

// Never returns an empty list: when no monitor was added, the whole virtual screen stands in as
// one primary monitor. DisplayChanged relies on this when it indexes the list.
MonitorList DesktopMonitors() {
  MonitorList list;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
  if (list.empty()) {
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    list.push_back(Monitor{PixelRect{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                     y + GetSystemMetrics(SM_CYVIRTUALSCREEN)},
                           true});
  }
  return list;
}

// The words of the command line, for -one-picture.
std::vector<std::string> CommandWords() {
  std::vector<std::string> words;
  std::string word;
  for (const char* p = GetCommandLineA(); *p; ++p) {
    // The cast keeps bytes above 127 from turning negative where char is signed, which would make
    // them count as blanks.
    if (static_cast<unsigned char>(*p) <= ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += *p;
    }
  }
  if (!word.empty()) words.push_back(word);
  if (!words.empty()) words.erase(words.begin());  // the program
  return words;
}

bool SameArea(const PixelRect& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT Rect(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

void Win32Host::PlaceAmongMonitors() {
  monitors_ = DesktopMonitors();
  // A monitor's run takes its area from the environment and leaves before any planning, so others_
  // stays empty here and StartMonitorRuns has nothing to start.
  if (const std::optional<MonitorRun> run = MonitorRunFromEnvironment()) {
    monitorRun_ = true;
    monitorNumber_ = run->number;
    screenArea_ = Rect(run->area);
    // The decimal handle that StartMonitorRuns puts in the environment. Without it primarySaver_
    // stays null and Forward drops the input.
    if (const char* window = std::getenv("QORSCR_MONITOR_WINDOW")) {
      primarySaver_ = reinterpret_cast<HWND>(std::strtoull(window, nullptr, 10));
    }
    return;
  }
  onePicture_ = OnePictureRequested(CommandWords(), std::getenv("QORSCR_ONE_PICTURE"));
  const MonitorPlan plan = PlanMonitors(monitors_, onePicture_);
  screenArea_ = Rect(plan.screen);
  others_ = plan.others;
}

MonitorList Win32Host::Monitors() const {
  if (Previewing() || monitorRun_) return Host::Monitors();
  // Desktop places become the layer's, counted from the screen's corner: with screenArea_.left at
  // -1920 the shift across is +1920.
  return Translated(monitors_, -screenArea_.left, -screenArea_.top);
}

void Win32Host::StartMonitorRuns(HWND saver) {
  if (others_.empty()) return;
  if (!runs_) runs_ = std::make_unique<MonitorRuns>(std::vector<std::string>{});
  runs_->Cover(others_, {"QORSCR_MONITOR_WINDOW=" +
                         std::to_string(reinterpret_cast<uintptr_t>(saver))});
}

void Win32Host::DisplayChanged() {
  monitors_ = DesktopMonitors();
  if (onePicture_) return;
  // The picture, and the prompt over it, stay where their monitor is; when
  // it is gone they go to the primary monitor now.
  const Monitor* mine = nullptr;
  // All four edges must match, so a monitor that was moved or resized counts as gone. The pointer
  // leads into monitors_, which must not change while it is in use.
  for (const Monitor& m : monitors_) {
    if (SameArea(m.area, screenArea_)) mine = &m;
  }
  if (!mine) mine = &monitors_[PrimaryMonitor(monitors_)];
  // Taken before screenArea_ is overwritten, as the windows below move by the same distance.
  const int dx = mine->area.left - screenArea_.left;
  const int dy = mine->area.top - screenArea_.top;
  // Only the corner moves and the size stays: an area 1920 wide at left 1920, sent to a primary at
  // 0, gets dx = -1920 and spans 0 to 1920.
  screenArea_ = RECT{mine->area.left, mine->area.top,
                     mine->area.left + (screenArea_.right - screenArea_.left),
                     mine->area.top + (screenArea_.bottom - screenArea_.top)};
  if (dx != 0 || dy != 0) {
    for (const auto& surface : surfaces_) {
      // A preview's place depends on its parent window, not on screenArea_.
      if (surface->preview || !surface->hwnd) continue;
      RECT r{};
      GetWindowRect(surface->hwnd, &r);
      SetWindowPos(surface->hwnd, nullptr, r.left + dx, r.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  const PixelRect kept = mine->area;
  others_.clear();
  for (const Monitor& m : monitors_) {
    if (!(m.area.left == kept.left && m.area.top == kept.top && m.area.right == kept.right &&
          m.area.bottom == kept.bottom)) {
      others_.push_back(m.area);
    }
  }
  for (const auto& surface : surfaces_) {
    // The runs need a saver window's handle to post to, so without such a window none are started.
    // Unlike StartMonitorRuns, this calls Cover even when others_ is empty, so runs_ learns that
    // no other monitor is left.
    if (surface->kind != SurfaceKind::kSaver || surface->preview) continue;
    if (!runs_) runs_ = std::make_unique<MonitorRuns>(std::vector<std::string>{});
    runs_->Cover(others_, {"QORSCR_MONITOR_WINDOW=" +
                           std::to_string(reinterpret_cast<uintptr_t>(surface->hwnd))});
  }
}

void Win32Host::Forward(WPARAM kind, LPARAM lParam, HWND hwnd) {
  if (!primarySaver_) return;
  // The place on the desktop, which the primary's run takes from its own
  // origin.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // A key message's lParam holds repeat and scan data, not a place, so the pointer's place comes
  // from GetMessagePos, already in screen coordinates.
  if ((kind & 0xFFFF) == kForwardedKey) {
    const DWORD place = GetMessagePos();
    at = POINT{static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place))};
  } else {
    ClientToScreen(hwnd, &at);
  }
  // Each coordinate travels as 16 bits, and Forwarded's cast to short restores the sign: -300 is
  // sent as 65236 and read back as -300.
  PostMessageW(primarySaver_, kForwardedInput, kind,
               MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void Win32Host::Forwarded(WPARAM kind, LPARAM place) {
  InputEvent event;
  // The low word is the kind and the high word the key's code: 0x001B0002 is kForwardedKey with
  // key 0x1B. An unknown kind counts as a move.
  switch (kind & 0xFFFF) {
    case kForwardedButton:
      event.kind = EventKind::kButtonDown;
      event.button = MouseButton::kLeft;
      break;
    case kForwardedKey:
      event.kind = EventKind::kKeyDown;
      event.virtualKey = static_cast<uint16_t>((kind >> 16) & 0xFF);
      break;
    default:
      event.kind = EventKind::kPointerMove;
      break;
  }
  const POINT origin = Origin();
  event.x = static_cast<short>(LOWORD(place)) - origin.x;
  event.y = static_cast<short>(HIWORD(place)) - origin.y;
  // Stamped with this host's clock, since each host counts from its own start.
  event.timeMicros = NowMicros();
  events_.Push(event);
  // A key comes with its release, so that the layer's idea of the keyboard
  // stays right.
  if (event.kind == EventKind::kKeyDown) {
    event.kind = EventKind::kKeyUp;
    events_.Push(event);
  }
  // A button is released at once too, at the same place and time, so it is not left held down.
  if (event.kind == EventKind::kButtonDown) {
    event.kind = EventKind::kButtonUp;
    events_.Push(event);
  }
}

}  // namespace qor::host::win32
