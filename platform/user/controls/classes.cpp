// SPDX-License-Identifier: MIT
// Registration of the system's classes. The platform starts every program
// with a fresh class table, so the registration runs again per program.
#include "platform/kernel/kernel.h"
#include "platform/user/controls/classes.h"
#include "platform/user/dialogs/dialogs.h"
#include "platform/user/controls/controls.h"

namespace qor::user {

void RegisterSystemClasses() {
  for (WNDCLASS wc : {StaticClass(), ButtonClass(), EditClass(), ComboBoxClass(), ComboListClass(),
                       ScrollBarClass(), DialogClass()}) {
    WNDCLASS existing;
    if (GetClassInfo(0, wc.lpszClassName, &existing)) continue;
    wc.style |= CS_GLOBALCLASS;
    RegisterClass(&wc);
  }
}

}  // namespace qor::user
