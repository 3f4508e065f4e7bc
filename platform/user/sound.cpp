// SPDX-License-Identifier: MIT
// MessageBeep: the alert sound is the host's to make, as the machine's
// speaker or bell is.
#include "platform/host/host.h"
#include "platform/user/user.h"

BOOL MessageBeep(UINT type) {
  (void)type;  // the hosts have one alert sound for every kind of message
  if (qor::host::HasHost()) qor::host::CurrentHost().Beep();
  return TRUE;
}
