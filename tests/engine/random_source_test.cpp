// SPDX-License-Identifier: MIT
#include "engine/random_source.h"

#include <gtest/gtest.h>

namespace qor::engine {
namespace {

TEST(RandomSource, SequenceFromSeedZero) {
  struct Step {
    uint16_t value;
    uint32_t seedAfter;
  };
  // Each row holds a result and the seed left behind. The seed advances first and the result comes
  // from its new upper half: 134775814 >> 16 is 2056, and 2056 * 32767 >> 16 is 1027.
  const Step steps[] = {
      {0, 1u}, {1027, 134775814u}, {28213, 3698175007u}, {6637, 870078620u}, {8942, 1172187917u}};
  RandomSource random;
  EXPECT_EQ(random.seed, 0u);
  for (const Step& s : steps) {
    EXPECT_EQ(random.Random(32767), s.value);
    EXPECT_EQ(random.seed, s.seedAfter);
  }
}

TEST(RandomSource, EveryCallAdvancesOnceWhateverN) {
  // Right after seed 0 the upper half of the seed is 0, so every n gives 0,
  // and n = 0 gives 0 from any seed; either way the seed moves exactly once.
  for (uint16_t n : {0, 1, 2, 25, 32767, 65535}) {
    RandomSource fromZero;
    EXPECT_EQ(fromZero.Random(n), 0) << n;
    EXPECT_EQ(fromZero.seed, 1u) << n;
  }
  // Starts from a seed taken from the sequence above, whose successor 870078620 has a nonzero
  // upper half, so the 0 here is due to n alone.
  RandomSource other{3698175007u};
  EXPECT_EQ(other.Random(0), 0);
  EXPECT_EQ(other.seed, 870078620u);
  RandomSource full{3698175007u};
  EXPECT_EQ(full.Random(65535), 13275);  // (870078620 >> 16) * 65535 >> 16
}

TEST(RandomSource, SeedFromClockPacksOneFieldPerByte) {
  RandomSource random;
  random.SeedFromClock(13, 45, 30, 27);
  EXPECT_EQ(random.seed, 505089325u);
  // From the top byte down: seconds, hundredths, hours, minutes.
  EXPECT_EQ(random.seed, (30u << 24) | (27u << 16) | (13u << 8) | 45u);
  random.SeedFromClock(0, 0, 0, 0);
  EXPECT_EQ(random.seed, 0u);
  // The latest time of day a clock can show; the bytes are 59, 99, 23 and 59 in hexadecimal.
  random.SeedFromClock(23, 59, 59, 99);
  EXPECT_EQ(random.seed, 0x3B63173Bu);
}

TEST(RandomSource, EverySeedHasAClockReadingThatGivesIt) {
  struct Case { uint32_t seed; ClockReading reading; };
  // The fields are whole bytes with no clock limits, so 255 is a valid hour here. Without that,
  // many seeds would have no reading.
  const Case cases[] = {
      {0u, {0, 0, 0, 0}},
      {505089325u, {13, 45, 30, 27}},
      {0xFFFFFFFFu, {255, 255, 255, 255}},
      {0x01020304u, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    const ClockReading r = ClockReadingForSeed(c.seed);
    EXPECT_EQ(r.hours, c.reading.hours);
    EXPECT_EQ(r.minutes, c.reading.minutes);
    EXPECT_EQ(r.seconds, c.reading.seconds);
    EXPECT_EQ(r.hundredths, c.reading.hundredths);
    // Feeds the reading back, so the two functions are checked as inverses of each other.
    RandomSource random;
    random.SeedFromClock(r.hours, r.minutes, r.seconds, r.hundredths);
    EXPECT_EQ(random.seed, c.seed);
  }
}

TEST(RandomSource, OneProcessWideInstance) {
  // Compares addresses: every caller draws from one shared seed.
  EXPECT_EQ(&TheRandomSource(), &TheRandomSource());
}

}  // namespace
}  // namespace qor::engine
