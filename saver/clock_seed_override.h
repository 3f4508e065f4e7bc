// A fixed seed in place of the clock, for repeatable renders.
//
// The saver seeds its random source from the time of day once, while the
// fractal window is built. `qorfract render --seed S` sets an override here
// before it starts the saver, and the window then takes seed <- S instead, so
// the same seed, settings and screen give the same pictures. Nothing else
// sets it; the saver itself always runs with the clock.
#pragma once

#include <cstdint>
#include <optional>

namespace qor::saver {

void SetClockSeedOverride(std::optional<uint32_t> seed);
std::optional<uint32_t> ClockSeedOverride();

}  // namespace qor::saver
