// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qor::engine {

// The program's only pseudo-random generator: a 32-bit linear congruential
// generator whose sequence is binding, because stored passwords and the
// pictures of a given seed depend on it.
struct RandomSource {
  // Direct read and write access is part of the interface: the password
  // digest saves the seed, draws from a seed of its own and puts it back.
  uint32_t seed = 0;

  // Advances the seed once, then returns (upper 16 bits of the seed * n) div
  // 65536: an integer from 0 to n - 1, and 0 for n = 0.
  // Inline: the generator draws once per point.
  uint16_t Random(uint16_t n) {
    seed = seed * 134775813u + 1u;  // unsigned: wraps mod 2^32
    const uint32_t high = seed >> 16;
    return static_cast<uint16_t>((high * n) >> 16);
  }

  // seed <- seconds * 2^24 + hundredths * 2^16 + hours * 2^8 + minutes.
  // The engine reads no clock itself; the caller passes the local time of
  // day from the platform's clock (hours 0-23, minutes and seconds 0-59,
  // hundredths 0-99), so a virtual clock seeds it as well as a real one.
  void SeedFromClock(int hours, int minutes, int seconds, int hundredths);
};

// A time of day as SeedFromClock takes it.
struct ClockReading {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// The reading that SeedFromClock turns into `seed`. Every seed has one, with
// fields from 0 to 255, of which a real clock reaches only some; a run that
// is to repeat a chosen seed shows the saver a clock standing at it.
ClockReading ClockReadingForSeed(uint32_t seed);

// The process-wide random source. Its seed is 0 until someone sets it.
RandomSource& TheRandomSource();

}  // namespace qor::engine
