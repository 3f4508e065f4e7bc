// SPDX-License-Identifier: MIT
#include "platform/host/x11/connection.h"

#include <X11/Xutil.h>

#include <cstdlib>

namespace qor::host::x11 {

// Opens the X display and settles on a visual whose pixels match the surfaces' words.
// OpenConnection tries the screen's default visual first, then a matched 24-bit TrueColor one, and
// puts both through VisualTakesOurPixels, which looks at depth, class, colour masks and the
// server's storage format. CloseConnection undoes either outcome, with ownColormap telling it
// whether there is a colormap to free.
bool VisualTakesOurPixels(Display* display, const Visual* visual, int depth) {
  if (visual == nullptr || depth != 24) return false;
  if (visual->c_class != TrueColor) return false;
  if (visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
      visual->blue_mask != 0x0000FF) {
    return false;
  }
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool thirtyTwo = false;
  for (int i = 0; i < count; ++i) {
    // Depth alone does not settle the storage: a server may pack depth 24 into 3 bytes a pixel,
    // and 32-bit words would not line up with that.
    if (formats[i].depth == depth && formats[i].bits_per_pixel == 32) thirtyTwo = true;
  }
  if (formats != nullptr) XFree(formats);
  return thirtyTwo;
}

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
  if (VisualTakesOurPixels(display, visual, depth)) {
    connection.visual = visual;
    connection.depth = depth;
    connection.colormap = DefaultColormap(display, connection.screen);
    return true;
  }
  // Some servers default to another visual but offer a 24-bit one as well.
  XVisualInfo info;
  if (XMatchVisualInfo(display, connection.screen, 24, TrueColor, &info) &&
      VisualTakesOurPixels(display, info.visual, info.depth)) {
    connection.visual = info.visual;
    connection.depth = info.depth;
    // A window needs a colormap of its own visual; with the default visual's one, creating it
    // would fail with BadMatch.
    connection.colormap = XCreateColormap(display, connection.root, info.visual, AllocNone);
    connection.ownColormap = true;
    return true;
  }
  XCloseDisplay(display);
  // The display was stored before the visual was known. Clearing it makes a later CloseConnection
  // return at once instead of closing twice.
  connection = Connection{};
  error = std::string("X display \"") + name + "\" has no 24-bit TrueColor visual";
  return false;
}

void CloseConnection(Connection& connection) {
  if (connection.display == nullptr) return;
  if (connection.ownColormap) XFreeColormap(connection.display, connection.colormap);
  XCloseDisplay(connection.display);
  connection = Connection{};
}

}  // namespace qor::host::x11
