// SPDX-License-Identifier: MIT
// QORSCR_TIME_OF_DAY=H:M:S.HH, for tests of the hosts of real displays: the
// time of day stands still at that reading, so a saver seeded from it draws
// what a render of the same seed draws.
#pragma once

#include <optional>

#include "platform/host/host.h"

namespace qor::host {

// Each field 0 to 255, as a seed's bytes can be; nothing (the real clock)
// for anything else or no setting.
std::optional<TimeOfDay> FixedTimeOfDay(const char* setting);

}  // namespace qor::host
