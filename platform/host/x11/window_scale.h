// SPDX-License-Identifier: MIT
// The scale of ordinary windows on an X screen (window_scale.h): QORSCR_SCALE
// when it names one, else the desktop's font resolution (the Xft.dpi
// resource that desktops set for a dense screen), else the screen's
// physical size as the server reports it.
#pragma once

#include <X11/Xlib.h>

namespace qor::host::x11 {

int DetectWindowScale(Display* display, int screen, const char* setting);

// The Xft.dpi resource of a resource manager string, 0 when it has none.
double XftDpiOf(const char* resources);

}  // namespace qor::host::x11
