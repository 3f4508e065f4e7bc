// The classes of the system's controls, for their registration.
#pragma once

#include "platform/user/user.h"

namespace qor::user {

WNDCLASS StaticClass();
WNDCLASS ButtonClass();
WNDCLASS EditClass();
// The dialog manager's class, "#32770".
WNDCLASS DialogClass();

}  // namespace qor::user
