// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/rounding.h"
#include "engine/screen_mapping.h"

namespace qor::engine {
namespace {

TEST(Round, NearestWithTiesToEven) {
  struct Case {
    long double z;
    int32_t expected;
  };
  // The last two are the extremes that still fit. -2147483648.5 is a tie and goes to the even
  // -2147483648, which is written as a difference because its digits alone exceed an int.
  const Case cases[] = {
      {2.5L, 2},         {3.5L, 4},          {-2.5L, -2},       {0.5L, 0},
      {-0.5L, 0},        {1.5L, 2},          {2.4999999L, 2},   {-3.5000001L, -4},
      {2147483647.4L, 2147483647},           {-2147483648.5L, -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.z), c.expected) << static_cast<double>(c.z);
}

TEST(Round, AgreesWithTheLibraryRoundingEverywhereInRange) {
  // Quarters around zero (every tie and its neighbours), the ends of the
  // range, and values one extended ulp either side of ties.
  int mismatches = 0;
  // Counts mismatches instead of checking each value, so a broken Round gives one failure rather
  // than thousands. lrintl follows the current rounding mode, by default nearest with ties to
  // even.
  const auto check = [&](long double z) {
    if (Round(z) != static_cast<int32_t>(std::lrintl(z))) ++mismatches;
  };
  for (int k = -40000; k <= 40000; ++k) check(k / 4.0L);
  for (long double tie : {0.5L, 1.5L, 2.5L, 1e6L + 0.5L, 2147483646.5L}) {
    for (long double z : {tie, -tie}) {
      check(z);
      check(std::nextafter(z, 0.0L));
      // z * 2 lies further from zero on the same side, so this steps away from zero for either
      // sign.
      check(std::nextafter(z, z * 2));
    }
  }
  check(2147483647.4999999L);
  check(-2147483647.5L);
  check(-2147483648.5L);
  // Far below the smallest double; it is nonzero only in extended precision.
  check(1e-4000L);
  EXPECT_EQ(mismatches, 0);
}

TEST(Round, ValuesWithoutA32BitResultGiveTheIndefiniteInteger) {
  const long double inf = std::numeric_limits<long double>::infinity();
  // The first two lie just past the limits: 2147483647.5 ties to the even 2147483648, and
  // -2147483648.6 rounds to -2147483649.
  for (long double z : {2147483647.5L, -2147483648.6L, 1e30L, -1e30L, inf, -inf,
                        std::numeric_limits<long double>::quiet_NaN()}) {
    EXPECT_EQ(Round(z), kRoundIndefinite) << static_cast<double>(z);
  }
}

TEST(ScreenMapping, ScalesComeFromHalfTheHeight) {
  const ScreenMapping vga = ComputeScreenMapping(640, 480, 1, 1);
  EXPECT_EQ(vga.centreX, 320);
  EXPECT_EQ(vga.centreY, 240);
  // 480 / 2, not 640 / 2: the width affects only the centre.
  EXPECT_EQ(vga.xScale, 240.0);
  EXPECT_EQ(vga.yScale, 240.0);

  const ScreenMapping ega = ComputeScreenMapping(640, 350, 38, 48);
  EXPECT_EQ(ega.centreX, 320);
  EXPECT_EQ(ega.centreY, 175);
  EXPECT_EQ(ega.xScale, 175.0);
  EXPECT_EQ(ega.yScale, 138.54166666666666);  // 175 * (38 / 48)

  // The halving is a one-bit shift of the unsigned 16-bit value.
  const ScreenMapping odd = ComputeScreenMapping(641, -2, 1, 1);
  // 641 >> 1 drops the half, and -2 is 65534 as unsigned, which halves to 32767.
  EXPECT_EQ(odd.centreX, 320);
  EXPECT_EQ(odd.centreY, 32767);
}

TEST(ScreenMapping, EdgesOfTheNormalisedRange) {
  const ScreenMapping vga = ComputeScreenMapping(640, 480, 1, 1);
  // 0.75 * 240 is 180, added to the centre for x but subtracted for y, since screen rows count
  // downwards.
  EXPECT_EQ(MapX(vga, -0.75f), 140);
  EXPECT_EQ(MapX(vga, 0.75f), 500);
  EXPECT_EQ(MapY(vga, -0.75f), 420);
  EXPECT_EQ(MapY(vga, 0.75f), 60);
}

TEST(ScreenMapping, TiesGoToEvenAndSumsWrapTo16Bits) {
  const ScreenMapping unit{0, 0, 1.0, 1.0};
  EXPECT_EQ(MapX(unit, 2.5f), 2);
  EXPECT_EQ(MapX(unit, 3.5f), 4);
  EXPECT_EQ(MapX(unit, -2.5f), -2);
  // The product is rounded before it is subtracted: 0 - 2 here, and 0 - (-4) on the next line.
  EXPECT_EQ(MapY(unit, 2.5f), -2);
  EXPECT_EQ(MapY(unit, -3.5f), 4);

  const ScreenMapping edge{32767, -32768, 1.0, 1.0};
  // 32767 + 1 wraps to the lowest 16-bit value, and the next line wraps the other way. 65536 has 0
  // in its low 16 bits, so it adds nothing.
  EXPECT_EQ(MapX(edge, 1.0f), -32768);
  EXPECT_EQ(MapY(edge, 1.0f), 32767);
  EXPECT_EQ(MapX(edge, 65536.0f), 32767);

  // A product outside the 32-bit range rounds to the indefinite integer
  // 0x80000000, whose low 16 bits are 0: the point lands on the centre.
  const ScreenMapping vga{320, 240, 240.0, 240.0};
  EXPECT_EQ(MapX(vga, 1e30f), 320);
  EXPECT_EQ(MapY(vga, -std::numeric_limits<float>::infinity()), 240);
  EXPECT_EQ(MapX(vga, std::numeric_limits<float>::quiet_NaN()), 320);
  const ScreenMapping noAspect = ComputeScreenMapping(640, 480, 1, 0);
  // In floating point 1 / 0 is infinite. Half of that is still infinite, while 0 times it is NaN:
  // two different routes to a value without a 32-bit result, hence both checks.
  EXPECT_EQ(MapY(noAspect, 0.5f), 240);
  EXPECT_EQ(MapY(noAspect, 0.0f), 240);
}

}  // namespace
}  // namespace qor::engine
