/*
 * Checks the path of a point from one picture to another. ComputeMorphWeights turns a step number
 * into two weights, and InterpolateCoordinate blends one start and one target coordinate with
 * them. The weights depend on the steps alone, so one pair serves both axes and any number of
 * points.
 */
#include "display/morph_interpolation.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::display {
namespace {

struct Place {
  int16_t x, y;
  bool operator==(const Place&) const = default;
};

Place At(Place from, Place to, int16_t steps, int16_t step) {
  MorphWeights w = ComputeMorphWeights(steps, step);
  return {InterpolateCoordinate(from.x, to.x, w), InterpolateCoordinate(from.y, to.y, w)};
}

TEST(MorphInterpolation, PointTravelsInFourStepsWithTieToEven) {
  // y at step 2 is exactly 144.5 and goes to the even 144.
  const std::vector<Place> expected = {{320, 240}, {265, 192}, {210, 144}, {155, 97}, {100, 49}};
  // Runs to 4 inclusive, as n steps have n + 1 positions. At step 3, y is 240 / 4 + 49 * 3 / 4 =
  // 96.75, which rounds to 97.
  for (int16_t k = 0; k <= 4; ++k) {
    EXPECT_EQ(At({320, 240}, {100, 49}, 4, k), expected[static_cast<size_t>(k)]) << "step " << k;
  }
}

TEST(MorphInterpolation, WeightsAreSinglePrecisionQuotients) {
  MorphWeights w = ComputeMorphWeights(3, 1);
  // At step 1 of 3 the start still weighs (3 - 1) / 3 and the target 1 / 3.
  EXPECT_EQ(w.start, static_cast<float>(2.0L / 3.0L));
  EXPECT_EQ(w.target, static_cast<float>(1.0L / 3.0L));
  MorphWeights last = ComputeMorphWeights(25, 25);
  EXPECT_EQ(last.start, 0.0f);
  EXPECT_EQ(last.target, 1.0f);
}

TEST(MorphInterpolation, EndsOfTheMorphAreTheTwoPictures) {
  // The coordinates are 65535 apart, more than an int16_t can hold, so a difference taken in 16
  // bits would wrap.
  const Place from{-32768, 32767}, to{32767, -32768};
  for (int16_t steps : {1, 7, 250, 16384, 32767}) {
    EXPECT_EQ(At(from, to, steps, 0), from) << steps;
    EXPECT_EQ(At(from, to, steps, steps), to) << steps;
  }
}

TEST(MorphInterpolation, FastPathAgreesWithExtendedPrecision) {
  // Every step of morphs up to 250 steps, over coordinates that make ties
  // and near-ties likely: the double path must give the extended result.
  const int16_t coords[] = {-32768, -1023, -1, 0, 1, 49, 100, 240, 320, 1919, 32767};
  for (int16_t steps : {2, 3, 7, 25, 99, 250, 16384}) {
    // The 16384-step morph is sampled at every 97th step to keep the run short.
    for (int16_t k = 0; k <= steps; k = static_cast<int16_t>(k + (steps > 300 ? 97 : 1))) {
      MorphWeights fast = ComputeMorphWeights(steps, k);
      // Without this flag both calls below would take the same path and their agreement would
      // prove nothing.
      ASSERT_TRUE(fast.exactInDouble);
      MorphWeights slow = fast;
      slow.exactInDouble = false;
      for (int16_t a : coords)
        for (int16_t b : coords)
          ASSERT_EQ(InterpolateCoordinate(a, b, fast), InterpolateCoordinate(a, b, slow))
              << a << "->" << b << " step " << k << "/" << steps;
    }
  }
}

}  // namespace
}  // namespace qor::display
