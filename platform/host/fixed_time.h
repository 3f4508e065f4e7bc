// SPDX-License-Identifier: MIT
// QORSCR_TIME_OF_DAY=H:M:S.HH, for tests: the time of day stands still at
// that reading, so that a saver seeded from it draws what a render of the
// same seed draws. Each field 0 to 255, as a seed's bytes can be.
#pragma once

#include <optional>

#include "platform/host/host.h"

namespace qor::host {

// The reading of `text`; none for null or anything malformed, which leaves
// the real clock.
std::optional<TimeOfDay> FixedTimeOfDay(const char* text);

}  // namespace qor::host
