// SPDX-License-Identifier: MIT
// The Wayland host: the layer as a client of a Wayland compositor, without
// an X server.
//
// Each top-level window of the layer is a wl_surface with its own pixels,
// shown through two buffers of shared memory (wl_shm) in turn; a frame
// sends the compositor only the pixels that changed, as damage of the
// buffer, and at most one frame for each frame callback of the surface.
// The saver's surface covers its output: a layer-shell surface of the
// overlay layer with the keyboard to itself where the compositor has that
// protocol, else an xdg-shell toplevel fullscreen on the output. Dialogs
// and message boxes are xdg toplevels, dropped lists and menus xdg popups
// beside the window they belong to, and the windows the program shows
// while the saver covers the screen (the unlock prompt, its messages)
// subsurfaces of the saver's surface, placed exactly where the layer puts
// them.
//
// The screen is one output: the one named by QORSCR_OUTPUT, else the first
// the compositor announces, which is the primary monitor. Every other output
// gets a run of the program of its own, as every monitor does on the other
// hosts (monitors.h): its surface covers its output, it takes no keys and
// tells the primary's run of the pointer's moves and clicks over it, and it
// ends with the primary's run. QORSCR_FPS sets the frame rate of the waits
// (default 60).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace qor::host {

// The host for the compositor named by WAYLAND_DISPLAY. Null, with a
// one-line reason in `error`, when there is no compositor to connect to,
// or it lacks what the host needs (wl_compositor, wl_shm, xdg-shell), or
// it has no output. `args` are the program's arguments after its name;
// with `startMonitorRuns` (the program's own process, not a test's) the
// saver starts the runs of the other outputs.
std::unique_ptr<Host> CreateWaylandHost(const std::vector<std::string>& args,
                                        std::string* error, bool startMonitorRuns = false);

}  // namespace qor::host
