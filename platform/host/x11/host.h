// SPDX-License-Identifier: MIT
// The X11 host: the layer on a real X display.
//
// Each top-level window of the layer is one X window with its own pixel
// surface (in shared memory on a local display); a frame sends only the
// rectangle that changed. The saver's window covers the screen, override-
// redirect and raised, and holds the keyboard and pointer grabs while it is
// shown. Started by a screen-saver daemon ("-root", "-window-id ID" or
// XSCREENSAVER_WINDOW), the host creates no saver window of its own and
// draws into the daemon's window instead, takes no grabs, and ends the
// program with exit code 0 when that window is destroyed or SIGTERM comes.
//
// QORSCR_FPS sets the frame rate of the waits (default 60); QORSCR_NO_SHM
// set to anything but "0" sends frames with XPutImage even where shared
// memory would work.
#pragma once

#include <memory>
#include <string>

#include "platform/host/host.h"

namespace qor::host {

// The host for the display named by DISPLAY, with the embedding read from
// the program's arguments and environment. Null, with a one-line reason in
// `error` (no program name in front), when DISPLAY is unset, the server is
// unreachable, the screen's visual does not suit, or the arguments name a
// window that is not there.
//
// On a display of several monitors the host's screen is the primary
// monitor (monitors.h); with `startMonitorRuns` (the program's own process
// entry, never a test that makes a host in its own process) it starts the
// runs of the other monitors when the saver's window is made.
std::unique_ptr<Host> CreateX11Host(int argc, char** argv, std::string* error,
                                    bool startMonitorRuns = false);

}  // namespace qor::host
