// SPDX-License-Identifier: MIT
// The X window of one top-level window of the layer.
//
// The layer draws every window whole, frame and caption included, so the
// window manager must add nothing: the saver's window is override-redirect
// (no manager touches it, and it can cover the whole screen above every
// panel), and every other window is a managed top-level window that asks
// for no decorations through the Motif hints, which every common window
// manager honours. Managed, it still gets the keyboard focus and a place in
// the task list. A window with an owner is transient for it, so the manager
// keeps a modal dialog above the window it belongs to. A managed window
// takes part in WM_DELETE_WINDOW, so that the manager's close command
// (Alt+F4 in most) reaches the program rather than ending its connection.
//
// A pop-up (a menu, a dropped list) is override-redirect too: it serves
// its window for a moment, where the program puts it, and leaves the
// keyboard where it is.
//
// A window made while the saver covers the screen (the unlock prompt and
// the messages shown over it) is override-redirect as well: a manager
// stacks its own windows among themselves and would leave such a window
// under the saver, out of sight while the saver holds the keyboard.
//
// On XWayland both are made otherwise (xwayland.h): the saver's window
// is managed and asks for the full screen, and the windows above it are
// child windows of it.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "platform/host/host.h"
#include "platform/host/x11/connection.h"

namespace qor::host::x11 {

constexpr long kTopLevelEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                    ButtonReleaseMask | PointerMotionMask | ExposureMask |
                                    StructureNotifyMask | FocusChangeMask;

// How the X window of a surface is made (see above).
enum class WindowRole {
  kManaged,           // a managed top-level window without decorations
  kOverrideRedirect,  // the saver's window, the windows above it, and pop-ups
  kFullscreen,        // the saver's window on XWayland: managed, the full screen
  kInsideSaver,       // the windows above the saver on XWayland: children of it
};

inline bool RoleIsManaged(WindowRole role) {
  return role == WindowRole::kManaged || role == WindowRole::kFullscreen;
}

// A pop-up (a dropped list, a menu) is override-redirect: it shows for a
// moment above the program's windows, and no manager moves, decorates or
// focuses it. Every window carries the program's icon when there is one.
// `parent` is the saver's window for kInsideSaver (x and y are then
// relative to it), else the root.
Window CreateTopLevelWindow(const Connection& connection, SurfaceKind kind, WindowRole role,
                            Window parent, const std::string& titleCp1252, const IconImage* icon,
                            Window owner, int x, int y, int width, int height, Cursor cursor);

// Moves and resizes, telling the window manager it was the program's wish.
void PlaceTopLevelWindow(Display* display, Window window, bool managed, int x, int y, int width,
                         int height);

// Code page 1252 text as UTF-8, for _NET_WM_NAME.
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace qor::host::x11
