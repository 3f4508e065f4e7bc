// SPDX-License-Identifier: MIT
#include "saver/morph_interpolation.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::saver {
namespace {

// A morph step is turned into a pair of weights by ComputeMorphWeights, and InterpolateCoordinate
// or InterpolateFrame applies them to start and target. At does this for a single Place, with the
// same weights for x and y. The tests check rounding, the exact ends, and that results are the
// same whether exactInDouble is set or cleared.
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
  // Step 1 weighs 0.75 and 0.25: x is 240 + 25 = 265, y is 180 + 12.25, rounded to 192. Step 3
  // gives y 60 + 36.75, rounded to 97.
  for (int16_t k = 0; k <= 4; ++k) {
    EXPECT_EQ(At({320, 240}, {100, 49}, 4, k), expected[static_cast<size_t>(k)]) << "step " << k;
  }
}

TEST(MorphInterpolation, WeightsAreSinglePrecisionQuotients) {
  MorphWeights w = ComputeMorphWeights(3, 1);
  // Thirds have no exact float, so the quotient is taken in long double and rounded once to
  // compare exactly.
  EXPECT_EQ(w.start, static_cast<float>(2.0L / 3.0L));
  EXPECT_EQ(w.target, static_cast<float>(1.0L / 3.0L));
  MorphWeights last = ComputeMorphWeights(25, 25);
  EXPECT_EQ(last.start, 0.0f);
  EXPECT_EQ(last.target, 1.0f);
}

TEST(MorphInterpolation, EndsOfTheMorphAreTheTwoPictures) {
  // These ends lie 65535 apart, more than an int16_t can hold, yet both must come back unchanged.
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
    // The stride of 97 samples the 16384-step morph at 169 steps, from 0 to 16296. Shorter morphs
    // are checked at every step.
    for (int16_t k = 0; k <= steps; k = static_cast<int16_t>(k + (steps > 300 ? 97 : 1))) {
      MorphWeights fast = ComputeMorphWeights(steps, k);
      // Without this the comparison below could set the extended path against itself.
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

TEST(MorphInterpolation, WholeFrameMatchesPointByPoint) {
  engine::PointBuffer from, to, fast, slow;
  for (auto* b : {&from, &to, &fast, &slow}) b->Allocate(4);
  const Place starts[] = {{320, 240}, {-5, 7}, {0, 0}, {32767, -32768}};
  const Place targets[] = {{100, 49}, {5, -7}, {1919, 1079}, {-32768, 32767}};
  // Points in the buffers count from 1, the arrays from 0.
  for (int i = 1; i <= 4; ++i) {
    from[i] = {starts[i - 1].x, starts[i - 1].y};
    to[i] = {targets[i - 1].x, targets[i - 1].y};
  }
  for (int16_t k = 0; k <= 4; ++k) {
    MorphWeights w = ComputeMorphWeights(4, k);
    InterpolateFrame(from, to, fast, 4, w);
    // From here on w selects the extended path, so the single-point results below are extended
    // ones too.
    w.exactInDouble = false;
    InterpolateFrame(from, to, slow, 4, w);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(fast[i].x, InterpolateCoordinate(from[i].x, to[i].x, w)) << k << " " << i;
      EXPECT_EQ(fast[i].y, InterpolateCoordinate(from[i].y, to[i].y, w)) << k << " " << i;
      EXPECT_EQ(slow[i].x, fast[i].x);
      EXPECT_EQ(slow[i].y, fast[i].y);
    }
  }
  // Step 2 of 4 of the first point: (210, 144), the tie going to even.
  InterpolateFrame(from, to, fast, 1, ComputeMorphWeights(4, 2));
  // The loop left (100, 49) in this point, so the one-point call must have rewritten it.
  EXPECT_EQ(fast[1].x, 210);
  EXPECT_EQ(fast[1].y, 144);
}

}  // namespace
}  // namespace qor::saver
