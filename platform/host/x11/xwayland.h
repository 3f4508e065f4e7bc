// SPDX-License-Identifier: MIT
// XWayland: the X server of a Wayland desktop, where the compositor shows
// each top-level X window as a surface of its own and stacks it among its
// own surfaces. Two things differ there from a plain X server, and the host
// makes the saver's window differently for them:
//
// - An override-redirect window is shown as the server's pixels
//   are, and in a window of depth 24 the byte above the colour, which X
//   leaves unused, counts as the pixel's opacity. Our pixels are 0x00RRGGBB,
//   so such a window is shown fully transparent: black, or whatever lies
//   below it. A managed window is framed by the compositor's window manager
//   in a window with an alpha channel, into which the server copies our
//   pixels as opaque.
// - The compositor keeps its panels above every override-redirect window,
//   and keeps a fullscreen window above everything, panels included.
//
// So on XWayland the saver's own window is a managed window that asks the
// window manager for the full screen (_NET_WM_STATE_FULLSCREEN), and the
// windows shown over it (the unlock prompt, its messages) are child windows
// inside it, where the compositor can put nothing between them. The windows
// that stay override-redirect there (pop-ups: a dropped list) get the top
// byte of their pixels set before they are sent, so they show opaque.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string_view>

#include "platform/host/host.h"

namespace qor::host::x11 {

// Sets the top byte of every pixel of `rect` (already clipped to the
// pixels), which X ignores and a compositor takes as the opacity.
void MarkOpaque(uint32_t* pixels, int stride, const PixelRect& rect);

// The names XWayland gives its RandR outputs: "XWAYLAND0", "XWAYLAND1"...
bool IsXWaylandOutputName(std::string_view name);

// True when the server's outputs are XWayland's (asked once, through RandR;
// false where the server or this build has no RandR).
bool RunsOnXWayland(Display* display);

}  // namespace qor::host::x11
