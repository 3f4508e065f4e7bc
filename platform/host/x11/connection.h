// SPDX-License-Identifier: MIT
// The connection to the X server and the screen the saver runs on.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "platform/host/x11/pixel_format.h"

namespace qor::host::x11 {

// The surfaces hold 0x00RRGGBB in 32-bit words, which is exactly the pixel
// format of a 24-bit TrueColor visual with 32 bits per pixel: frames go to
// the server without conversion. TrueColor visuals of depth 15, 16 and 30
// take converted pixels (pixel_format.h); other visuals are refused.
struct Connection {
  Display* display = nullptr;
  int screen = 0;
  Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  PixelFormat format;
  Colormap colormap = 0;  // for our own windows; the default one when it fits
  bool ownColormap = false;
};

// Opens the display named by DISPLAY and finds the visual. On failure
// returns false with a one-line reason in `error`.
bool OpenConnection(Connection& connection, std::string& error);
void CloseConnection(Connection& connection);

// True when the host can draw in windows of this visual and depth.
bool VisualTakesOurPixels(Display* display, const Visual* visual, int depth);

// Draws in this visual from now on (one VisualTakesOurPixels accepts): the
// visual of a window lent to us, whose pixels our images must fit.
void DrawInVisual(Connection& connection, Visual* visual, int depth);

}  // namespace qor::host::x11
