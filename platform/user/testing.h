// SPDX-License-Identifier: MIT
// What tests of programs on the layer may ask of USER, and programs may
// not: only tests include this.
#pragma once

#include "platform/wintypes.h"

namespace qor::user::testing {

// The cursor display count (ShowCursor's).
int CursorDisplayCount();

}  // namespace qor::user::testing
