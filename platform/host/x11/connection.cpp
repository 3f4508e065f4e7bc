// SPDX-License-Identifier: MIT
#include "platform/host/x11/connection.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace qor::host::x11 {

// Looks only at the pixel format, by the same test OpenConnection puts to its candidates.
// DrawInVisual does not test again, so a foreign window's visual has to pass here first.
bool VisualTakesOurPixels(Display* display, const Visual* visual, int depth) {
  return FormatSupported(FormatOfVisual(display, visual, depth));
}

// Whatever `connection` held is overwritten, not released, so it should come in empty or closed.
// On success the display stays open until CloseConnection; on failure none is left open.
bool OpenConnection(Connection& connection, std::string& error) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    error = "no X display (DISPLAY is not set)";
    return false;
  }
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    error = std::string("cannot open X display \"") + name + "\"";
    return false;
  }
  connection.display = display;
  connection.screen = DefaultScreen(display);
  connection.root = RootWindow(display, connection.screen);
  Visual* visual = DefaultVisual(display, connection.screen);
  int depth = DefaultDepth(display, connection.screen);
  // The default visual when it is one we draw in and needs no conversion;
  // else a 24-bit one that needs none, which some servers offer beside
  // their default; else the default converted; else one converted.
  const PixelFormat defaultFormat = FormatOfVisual(display, visual, depth);
  XVisualInfo info;
  // Always returns true, so that each choice below can end the function in one line. X refuses a
  // window whose visual differs from its parent's unless it is given a colormap of that visual,
  // hence the colormap made for any but the default. AllocNone is the only allocation a TrueColor
  // visual permits.
  const auto use = [&](Visual* v, int d, const PixelFormat& format, bool ownColormap) {
    connection.visual = v;
    connection.depth = d;
    connection.format = format;
    connection.ownColormap = ownColormap;
    connection.colormap = ownColormap ? XCreateColormap(display, connection.root, v, AllocNone)
                                      : DefaultColormap(display, connection.screen);
    return true;
  };
  if (FormatSupported(defaultFormat) && defaultFormat.Native()) {
    return use(visual, depth, defaultFormat, false);
  }
  if (XMatchVisualInfo(display, connection.screen, 24, TrueColor, &info)) {
    const PixelFormat format = FormatOfVisual(display, info.visual, info.depth);
    if (format.Native()) return use(info.visual, info.depth, format, true);
  }
  if (FormatSupported(defaultFormat)) return use(visual, depth, defaultFormat, false);
  // Reached only when the default visual cannot be drawn in at all. The deepest come first, to
  // keep the most colours; 24 is tried again because the try above took it only without
  // conversion.
  for (int d : {30, 24, 16, 15}) {
    if (!XMatchVisualInfo(display, connection.screen, d, TrueColor, &info)) continue;
    const PixelFormat format = FormatOfVisual(display, info.visual, info.depth);
    if (FormatSupported(format)) return use(info.visual, info.depth, format, true);
  }
  // `use` has not run on this path, so there is no colormap to free. Emptying the connection drops
  // the pointer to the closed display.
  XCloseDisplay(display);
  connection = Connection{};
  error = std::string("X display \"") + name +
          "\" has no TrueColor visual of depth 15, 16, 24 or 30 (pseudo-colour is not supported)";
  return false;
}

// To be called before windows are made with the connection's colormap: freeing that map leaves
// such windows without one.
void DrawInVisual(Connection& connection, Visual* visual, int depth) {
  if (visual == connection.visual && depth == connection.depth) return;
  Display* display = connection.display;
  // Freed while the old id is still known; the default colormap belongs to the screen and is left
  // alone.
  if (connection.ownColormap) XFreeColormap(display, connection.colormap);
  connection.visual = visual;
  connection.depth = depth;
  connection.format = FormatOfVisual(display, visual, depth);
  connection.ownColormap = visual != DefaultVisual(display, connection.screen);
  connection.colormap = connection.ownColormap
                            ? XCreateColormap(display, connection.root, visual, AllocNone)
                            : DefaultColormap(display, connection.screen);
}

// The colormap goes first, since freeing it needs the open display. The reset at the end makes a
// second call do nothing.
void CloseConnection(Connection& connection) {
  if (connection.display == nullptr) return;
  if (connection.ownColormap) XFreeColormap(connection.display, connection.colormap);
  XCloseDisplay(connection.display);
  connection = Connection{};
}

}  // namespace qor::host::x11
