// SPDX-License-Identifier: MIT
// The X11 host among several monitors: the run's place, the runs of the
// other monitors and screens, and monitors that come and go.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/monitors.h"
#include "platform/host/x11/display_monitors.h"
#include "platform/host/x11/host_class.h"
#include "platform/host/x11/top_level.h"

namespace qor::host::x11 {
namespace {

bool SameArea(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string WindowNumber(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(window));
  return text;
}

}  // namespace

void X11Host::UseMonitors(MonitorSetup setup) {
  setup_ = std::move(setup);
  if (setup_.width > 0 && setup_.height > 0) {
    screen_.width = setup_.width;
    screen_.height = setup_.height;
  }
  if (setup_.follow && !setup_.monitorRun) {
    randrEventBase_ = WatchMonitors(connection_.display, connection_.screen);
  }
}

MonitorList X11Host::Monitors() const {
  if (setup_.monitors.empty()) return Host::Monitors();
  return Translated(setup_.monitors, -setup_.originX, -setup_.originY);
}

void X11Host::StartMonitorRuns(Window window) {
  if (!setup_.startRuns || (setup_.others.empty() && setup_.otherScreens.empty())) return;
  if (!runs_) runs_ = std::make_unique<MonitorRuns>(setup_.args);
  runsWindow_ = window;
  std::vector<std::string> environment = ChildEnvironment();
  if (window != 0) environment.push_back("QORSCR_MONITOR_WINDOW=" + WindowNumber(window));
  runs_->Cover(setup_.others, environment);
  // Each other screen's run covers its whole screen with one picture, in a
  // window of its own there; screen i's is numbered 100 x i.
  for (const std::string& name : setup_.otherScreens) {
    std::vector<std::string> screenEnvironment = ChildEnvironment();
    for (std::string& entry : screenEnvironment) {
      if (entry.rfind("DISPLAY=", 0) == 0) entry = "DISPLAY=" + name;
    }
    Display* display = connection_.display;
    const int s = std::stoi(name.substr(name.rfind('.') + 1));
    MonitorRuns& screenRuns = *screenRuns_.emplace_back(
        std::make_unique<MonitorRuns>(setup_.args, 100u * static_cast<unsigned>(s)));
    screenRuns.Cover({PixelRect{0, 0, DisplayWidth(display, s), DisplayHeight(display, s)}},
                     screenEnvironment);
  }
  setup_.otherScreens.clear();
}

void X11Host::MonitorsChanged() {
  Display* display = connection_.display;
  const int s = connection_.screen;
  int rootWidth = 0, rootHeight = 0;
  RootSize(display, s, rootWidth, rootHeight);
  const MonitorList monitors = QueryMonitors(display, s);
  // The saver's window over the whole root covers what is new at once.
  for (const auto& surface : surfaces_) {
    if (surface->kind == SurfaceKind::kSaver && surface->ownWindow && surface->placedInWindow) {
      XMoveResizeWindow(display, surface->window, 0, 0, static_cast<unsigned>(rootWidth),
                        static_cast<unsigned>(rootHeight));
    }
  }
  if (setup_.onePicture) {
    setup_.monitors = monitors;
    return;
  }
  // The run's picture stays where it is while its monitor does; else it,
  // and the prompt over it, go to the primary monitor now.
  const PixelRect current{setup_.originX, setup_.originY, setup_.originX + screen_.width,
                          setup_.originY + screen_.height};
  const auto kept = std::find_if(monitors.begin(), monitors.end(),
                                 [&](const Monitor& m) { return SameArea(m.area, current); });
  const PixelRect mine = kept != monitors.end() ? kept->area
                                                : monitors[PrimaryMonitor(monitors)].area;
  if (mine.left != setup_.originX || mine.top != setup_.originY) {
    MoveOrigin(mine.left - setup_.originX, mine.top - setup_.originY);
  }
  setup_.monitors = monitors;
  setup_.others.clear();
  for (const Monitor& m : monitors) {
    if (!SameArea(m.area, mine)) setup_.others.push_back(m.area);
  }
  if (runs_ || !setup_.others.empty()) {
    if (!runs_ && setup_.startRuns) runs_ = std::make_unique<MonitorRuns>(setup_.args);
    if (runs_) {
      std::vector<std::string> environment = ChildEnvironment();
      if (runsWindow_ != 0) {
        environment.push_back("QORSCR_MONITOR_WINDOW=" + WindowNumber(runsWindow_));
      }
      runs_->Cover(setup_.others, environment);
    }
  }
  XFlush(display);
}

void X11Host::MoveOrigin(int dx, int dy) {
  setup_.originX += dx;
  setup_.originY += dy;
  for (const auto& surface : surfaces_) {
    if (surface->placedInWindow) {
      // Drawn again at its new place in the window at the next frame.
      surface->changed = PixelRect{0, 0, surface->width, surface->height};
      Present(surface.get());
    } else if (surface->ownWindow && surface->parent == 0) {
      const int k = surface->scale;
      PlaceTopLevelWindow(connection_.display, surface->window, RoleIsManaged(surface->role),
                          RootX(surface->screenX), RootY(surface->screenY), k * surface->width,
                          k * surface->height);
    }
  }
}

}  // namespace qor::host::x11
