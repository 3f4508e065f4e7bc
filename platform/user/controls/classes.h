// SPDX-License-Identifier: MIT
// The classes of the system's controls, for their registration.
#pragma once

#include "platform/user/user.h"

namespace qor::user {

WNDCLASS StaticClass();
WNDCLASS ButtonClass();
WNDCLASS EditClass();
WNDCLASS ComboBoxClass();
// The list a combo box drops down, a pop-up window of its own.
WNDCLASS ComboListClass();
WNDCLASS ScrollBarClass();

}  // namespace qor::user
