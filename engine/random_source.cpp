// SPDX-License-Identifier: MIT
#include "engine/random_source.h"

namespace qor::engine {

void RandomSource::SeedFromClock(int hours, int minutes, int seconds, int hundredths) {
  // Each field takes one byte of the seed; the masks keep a wild value from
  // spilling into its neighbour (and the shifts in unsigned arithmetic).
  const auto byte = [](int v) { return static_cast<uint32_t>(v) & 0xFFu; };
  seed = (byte(seconds) << 24) | (byte(hundredths) << 16) | (byte(hours) << 8) | byte(minutes);
}

ClockReading ClockReadingForSeed(uint32_t seed) {
  ClockReading r;
  r.seconds = static_cast<int>(seed >> 24);
  r.hundredths = static_cast<int>(seed >> 16 & 0xFFu);
  r.hours = static_cast<int>(seed >> 8 & 0xFFu);
  r.minutes = static_cast<int>(seed & 0xFFu);
  return r;
}

RandomSource& TheRandomSource() {
  static RandomSource source;
  return source;
}

}  // namespace qor::engine
