/*
 * Holds one optional seed for the whole process: empty at start, and emptied again by passing
 * std::nullopt.
 */
#include "saver/clock_seed_override.h"

namespace qor::saver {
namespace {
std::optional<uint32_t> g_override;
}

void SetClockSeedOverride(std::optional<uint32_t> seed) { g_override = seed; }
std::optional<uint32_t> ClockSeedOverride() { return g_override; }

}  // namespace qor::saver
