// SPDX-License-Identifier: MIT
// A window manager's or compositor's close command, as the keys that close
// a window on Windows: Alt+F4, which USER turns into SC_CLOSE and WM_CLOSE
// for the active window.
#pragma once

#include <array>

#include "platform/host/host.h"

namespace qor::host {

// Alt down, F4 down, F4 up, Alt up, each at (x, y) on the screen; the host
// gives them their time as it queues them.
std::array<InputEvent, 4> CloseKeys(int x, int y);

}  // namespace qor::host
