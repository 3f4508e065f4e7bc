// SPDX-License-Identifier: MIT
// What the saver makes of values only a hand-edited CONTROL.INI can hold.
#include <gtest/gtest.h>

#include <cstring>

#include "config/settings.h"

namespace {

using qor::config::EffectiveSettings;
using qor::config::SaverSettings;

// Puts stored settings through EffectiveSettings and checks what comes out. Each number is tested
// alone against its own limits, then one test mixes a bad number with untouched fields. A
// RangeCase pairs the stored number with the one the saver should use.
struct RangeCase {
  INT16 stored;
  INT16 effective;
};

TEST(EffectiveSettings, OutOfRangeNumbersFallBackToTheirDefaults) {
  // Out of range means the default, not the nearest limit: 20000 gives 1000, not 16383. Both edges
  // are covered, 0 and 16384 outside, 1 and 16383 inside.
  const RangeCase points[] = {{0, 1000}, {-5, 1000}, {20000, 1000}, {16384, 1000},
                              {-32768, 1000}, {1, 1}, {16383, 16383}};
  const RangeCase steps[] = {{0, 25}, {-1, 25}, {251, 25}, {1, 1}, {250, 250}};
  const RangeCase seconds[] = {{0, 15}, {-1, 15}, {601, 15}, {1, 1}, {600, 600}};
  for (const RangeCase& c : points) {
    SaverSettings s;
    s.maxPoints = c.stored;
    EXPECT_EQ(EffectiveSettings(s).maxPoints, c.effective) << c.stored;
  }
  for (const RangeCase& c : steps) {
    SaverSettings s;
    s.morphSteps = c.stored;
    EXPECT_EQ(EffectiveSettings(s).morphSteps, c.effective) << c.stored;
  }
  for (const RangeCase& c : seconds) {
    SaverSettings s;
    s.timerInterval = c.stored;
    EXPECT_EQ(EffectiveSettings(s).timerInterval, c.effective) << c.stored;
  }
}

TEST(EffectiveSettings, ColoursFlagsAndPasswordPassUnchanged) {
  SaverSettings s;
  s.maxPoints = 0;
  s.drawingColor = 0xFF123456;
  s.randomColor = true;
  s.randomMutations = false;
  s.pwProtected = true;
  std::strcpy(s.password, "Stored!");
  SaverSettings expected = s;
  // Only the bad number may differ from what was stored.
  expected.maxPoints = 1000;
  EXPECT_EQ(EffectiveSettings(s), expected);
}

}  // namespace
