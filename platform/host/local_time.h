// SPDX-License-Identifier: MIT
// The time of day by the system's clock, for the hosts of real displays.
#pragma once

#include "platform/host/host.h"

namespace qor::host {

// Local time now, to the hundredth of a second.
TimeOfDay LocalTimeNow();

}  // namespace qor::host
