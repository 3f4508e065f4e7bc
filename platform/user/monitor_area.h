// SPDX-License-Identifier: MIT
// The monitor a window is on, for the window manager's own placements: a
// dialog is kept on the monitor of its owner, a message box is centred on
// it, and a menu or a dropped list stays on the monitor of its window.
// The saver's screen (SM_CXSCREEN) is the primary monitor, or the one its
// run was started for; the others lie around it (Host::Monitors).
#pragma once

#include "platform/user/user.h"

namespace qor::user {

// The monitor `r` overlaps most, else the one nearest to it, in screen
// coordinates; the screen itself where there is one monitor.
RECT MonitorAreaOf(const RECT& r);
RECT MonitorAreaOfWindow(HWND hwnd);

}  // namespace qor::user
