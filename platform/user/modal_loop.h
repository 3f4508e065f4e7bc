// SPDX-License-Identifier: MIT
// The message loop of whatever holds the user for a while: a modal dialog,
// a menu, a window moved with the keys. Inside the layer only.
#pragma once

#include <functional>

#include "platform/wintypes.h"

namespace qor::user {

// While `going()` holds, takes the next message and hands it to `handle`,
// which ends the loop by returning false. A WM_QUIT ends it too and is
// posted again, so that the program's own loop ends next, as the program
// asked. Returns false when a WM_QUIT ended it.
bool RunModalLoop(const std::function<bool()>& going, const std::function<bool(MSG&)>& handle);

}  // namespace qor::user
