// SPDX-License-Identifier: MIT
// The monitors of an X screen: RandR 1.5's monitors, Xinerama's heads, or
// the screen itself, as BelieveMonitors (monitors.h) chooses among them.
#pragma once

#include <X11/Xlib.h>

#include "platform/host/host.h"

namespace qor::host::x11 {

// In the root's coordinates.
MonitorList QueryMonitors(Display* display, int screen);

// Asks the server to tell of monitors that come and go on `screen`'s root;
// the event base of RandR, or -1 when the server has no RandR.
int WatchMonitors(Display* display, int screen);

// True for an event of RandR (`eventBase` from WatchMonitors) that may have
// changed the monitors.
bool MonitorsMayHaveChanged(XEvent& event, int eventBase);

// The root's size as the server has it now.
void RootSize(Display* display, int screen, int& width, int& height);

}  // namespace qor::host::x11
