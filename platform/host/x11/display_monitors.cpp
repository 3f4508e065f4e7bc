// SPDX-License-Identifier: MIT
#include "platform/host/x11/display_monitors.h"

#if defined(QOR_HAVE_XRANDR)
#include <X11/extensions/Xrandr.h>
#endif
#if defined(QOR_HAVE_XINERAMA)
#include <X11/extensions/Xinerama.h>
#endif

#include "platform/host/monitors.h"

namespace qor::host::x11 {
namespace {

// An empty list stands for every way of having no answer: built without RandR, an extension absent
// or too old, or a failed query. QueryMonitors hands it on as it is.
MonitorList RandrMonitors(Display* display, Window root) {
  MonitorList list;
#if defined(QOR_HAVE_XRANDR)
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // Monitors came with RandR 1.5. The minor number counts only under major 1: 1.4 is turned away,
  // 1.5 and 2.0 pass.
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
    return list;
  }
  int count = 0;
  // True asks for the active monitors only.
  XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
  if (monitors == nullptr) return list;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    // Right and bottom lie one past the last pixel: a monitor 1920 wide at x 1920 spans 1920 to
    // 3840.
    list.push_back(Monitor{PixelRect{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
  }
  XRRFreeMonitors(monitors);
#else
  (void)display;
  (void)root;
#endif
  return list;
}

MonitorList XineramaHeads(Display* display) {
  MonitorList list;
#if defined(QOR_HAVE_XINERAMA)
  int eventBase = 0, errorBase = 0;
  // A server can have the extension and yet not be using it, so both are asked.
  if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) {
    return list;
  }
  int count = 0;
  XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
  if (heads == nullptr) return list;
  for (int i = 0; i < count; ++i) {
    const XineramaScreenInfo& h = heads[i];
    // Xinerama marks no head as primary, so the flag stays false for all of them.
    list.push_back(Monitor{PixelRect{h.x_org, h.y_org, h.x_org + h.width, h.y_org + h.height},
                           false});
  }
  XFree(heads);
#else
  (void)display;
#endif
  return list;
}

}  // namespace

// Asks the server each time, because the size Xlib keeps dates from the opening of the display and
// does not follow a resize by itself.
void RootSize(Display* display, int screen, int& width, int& height) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // The call needs a place for every result, though only w and h are used. If it fails, Xlib's
  // remembered size stands in.
  if (!XGetGeometry(display, RootWindow(display, screen), &root, &x, &y, &w, &h, &border,
                    &depth)) {
    w = static_cast<unsigned>(DisplayWidth(display, screen));
    h = static_cast<unsigned>(DisplayHeight(display, screen));
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

MonitorList QueryMonitors(Display* display, int screen) {
  const Window root = RootWindow(display, screen);
  int rootWidth = 0, rootHeight = 0;
  RootSize(display, screen, rootWidth, rootHeight);
  // Xinerama speaks of the whole display, which is one screen when it is
  // active at all.
  const MonitorList heads = ScreenCount(display) == 1 ? XineramaHeads(display) : MonitorList{};
  return BelieveMonitors(RandrMonitors(display, root), heads, rootWidth, rootHeight);
}

// The caller keeps the result and passes it to MonitorsMayHaveChanged with each event, as the
// server assigns the extension's event numbers at run time.
int WatchMonitors(Display* display, int screen) {
#if defined(QOR_HAVE_XRANDR)
  int eventBase = 0, errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return -1;
  // Screen changes arrive as an event type of their own; CRTC and output changes both arrive as
  // RRNotify.
  XRRSelectInput(display, RootWindow(display, screen),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  return eventBase;
#else
  (void)display;
  (void)screen;
  return -1;
#endif
}

bool MonitorsMayHaveChanged(XEvent& event, int eventBase) {
#if defined(QOR_HAVE_XRANDR)
  // Without RandR the base is -1, and adding the offsets to it would give numbers that mean
  // nothing. With a base of 89, the types looked for are 89 and 90.
  if (eventBase < 0) return false;
  // Xlib's idea of the screen's size is left alone: Xephyr's RandR
  // speaks of its first head as the screen. RootSize asks the server.
  return event.type == eventBase + RRScreenChangeNotify || event.type == eventBase + RRNotify;
#else
  (void)event;
  (void)eventBase;
#endif
  return false;
}

}  // namespace qor::host::x11
