// SPDX-License-Identifier: MIT
// The fractal window as its constructor leaves it: settings, colour, screen
// metrics, the start picture and the first attractor.
#include <gtest/gtest.h>

#include <memory>

#include "config/color_table.h"
#include "saver/fractal_window.h"
#include "engine/attractor.h"
#include "engine/random_source.h"
#include "platform/windows.h"
#include "tests/saver/saver_fixture.h"

namespace qor::saver {
namespace {

using testing::Profile;
using testing::RunInside;
using testing::SaverSetup;

// The first picture that seed `seed` gives after `colourDraws` draws.
engine::PointBuffer ExpectedFirstPicture(uint32_t seed, int colourDraws, int16_t points,
                                         bool mutate, const engine::ScreenMapping& mapping) {
  engine::RandomSource random{seed};
  // Uses up the draws the constructor spends on the colour, so that the picture starts from the
  // same generator state. An extra or missing draw would change every point.
  for (int i = 0; i < colourDraws; ++i) random.Random(16);
  engine::PointBuffer out;
  out.Allocate(points);
  engine::GenerateAttractor(points, mutate, mapping, random, out);
  return out;
}

TEST(FractalWindowConstruction, DefaultsGiveTheStartStateOfTheFirstMorph) {
  SaverSetup setup;  // no CONTROL.INI: the defaults, seed 0
  RunInside([](host::HeadlessHost&) {
    auto window = std::make_unique<FractalWindow>(nullptr, "ScreenSaver");
    EXPECT_EQ(window->backgroundIndex, BLACK_BRUSH);
    EXPECT_EQ(window->maxPoints, 1000);
    EXPECT_EQ(window->morphSteps, 25);
    EXPECT_EQ(window->timerInterval, 15);
    EXPECT_TRUE(window->randomMutations);
    EXPECT_FALSE(window->randomColor);
    EXPECT_EQ(window->drawingColor, 0x0000FFFFu);
    EXPECT_EQ(window->screenWidth, 640);
    EXPECT_EQ(window->screenHeight, 480);
    EXPECT_EQ(window->screenMapping.centreX, 320);
    EXPECT_EQ(window->screenMapping.centreY, 240);
    EXPECT_EQ(window->morphStep, 0);
    EXPECT_EQ(window->hwnd, 0);  // no window yet, so no timer either
    ASSERT_EQ(window->morphStart.Count(), 1000);
    // Point buffers are indexed from 1 to Count(). With every start point at the centre, the first
    // morph unfolds from there towards morphTarget.
    for (int i = 1; i <= 1000; ++i) {
      ASSERT_EQ(window->morphStart[i].x, 320);
      ASSERT_EQ(window->morphStart[i].y, 240);
      // The buffers nothing has drawn yet hold the centre too.
      ASSERT_EQ(window->lastDrawn[i].x, 320);
      ASSERT_EQ(window->currentFrame[i].y, 240);
    }
    // No colour draws are skipped, since with the random colour off the constructor must go
    // straight to the picture. The window's own mapping is used, so only the points are under
    // test.
    engine::PointBuffer first =
        ExpectedFirstPicture(0, 0, 1000, true, window->screenMapping);
    for (int i = 1; i <= 1000; ++i) {
      ASSERT_EQ(window->morphTarget[i].x, first[i].x) << i;
      ASSERT_EQ(window->morphTarget[i].y, first[i].y) << i;
    }
  });
}

TEST(FractalWindowConstruction, SettingsAndScreenMetricsAreTakenAsGiven) {
  SaverSetup setup(Profile({"MaxPoints=7", "Morph Steps=4", "Timer Interval=66",
                            "Random Mutations=0", "PWProtected=1", "Password=QRST"}));
  RunInside(
      [](host::HeadlessHost&) {
        FractalWindow window(nullptr, "ScreenSaver");
        EXPECT_EQ(window.maxPoints, 7);
        EXPECT_EQ(window.morphSteps, 4);
        EXPECT_EQ(window.timerInterval, 66);
        EXPECT_FALSE(window.randomMutations);
        EXPECT_TRUE(window.pwProtected);
        EXPECT_STREQ(window.password, "QRST");
        EXPECT_EQ(window.screenWidth, 1023);
        EXPECT_EQ(window.screenHeight, 350);
        // Halves are rounded down: 1023 gives 511 and 350 gives 175.
        EXPECT_EQ(window.screenMapping.centreX, 511);
        EXPECT_EQ(window.screenMapping.centreY, 175);
        // Half the height times the ratio of the last two screen numbers, 38 to 48, about 138.5.
        // The ratio must be taken in floating point, as whole numbers would give 0.
        EXPECT_EQ(window.screenMapping.yScale, 175.0 * (38.0 / 48.0));
        EXPECT_EQ(window.morphTarget.Count(), 7);
      },
      {1023, 350, 38, 48});
}

TEST(FractalWindowConstruction, ProfileColourIsUsedUnchangedBlackIncluded) {
  // The 0 shows that a black set in the profile is not mistaken for a missing entry, which would
  // give the default 0x0000FFFF. 12345678 is 0xBC614E, with bits in all three colour bytes.
  for (const char* colour : {"0", "255", "12345678"}) {
    SaverSetup setup(Profile({std::string("Drawing Color=") + colour}));
    RunInside([colour](host::HeadlessHost&) {
      FractalWindow window(nullptr, "ScreenSaver");
      EXPECT_EQ(window.drawingColor, static_cast<COLORREF>(std::stoul(colour))) << colour;
    });
  }
}

TEST(FractalWindowConstruction, RandomColourIsNeverBlackAndComesBeforeThePicture) {
  // A seed whose first Random(16) is 1, the black entry: the colour is
  // drawn again, and the generator starts after both draws.
  uint32_t seed = 0;
  // The second draw is made only if the first was 1. It must differ from 1, so that exactly one
  // redraw is needed.
  for (;; ++seed) {
    engine::RandomSource probe{seed};
    if (probe.Random(16) == 1 && probe.Random(16) != 1) break;
  }
  // A fresh source with the same seed repeats the sequence: the first draw is thrown away and the
  // second picks the expected colour.
  engine::RandomSource probe{seed};
  probe.Random(16);
  const COLORREF second = config::ColorTable[probe.Random(16)];

  // The profile colour is black on purpose, so a window that used it instead of the random one
  // would fail.
  SaverSetup setup(Profile({"Random Color=1", "Drawing Color=0"}), seed);
  RunInside([&](host::HeadlessHost&) {
    FractalWindow window(nullptr, "ScreenSaver");
    EXPECT_TRUE(window.randomColor);
    EXPECT_EQ(window.drawingColor, second);
    EXPECT_NE(window.drawingColor, 0u);
    // Two draws are skipped, the rejected black and the accepted colour.
    engine::PointBuffer first = ExpectedFirstPicture(seed, 2, 1000, true, window.screenMapping);
    for (int i = 1; i <= 1000; ++i) ASSERT_EQ(window.morphTarget[i].x, first[i].x) << i;
  });

  // Whatever the seed, the colour is one of the 15 that are not black.
  for (uint32_t s = 0; s < 64; ++s) {
    // One point keeps the 64 constructions short, and the factor spaces the seeds 16777619 apart,
    // so that more than small neighbouring values are tried.
    SaverSetup again(Profile({"Random Color=1", "MaxPoints=1"}), s * 0x01000193u);
    RunInside([](host::HeadlessHost&) {
      FractalWindow window(nullptr, "ScreenSaver");
      EXPECT_NE(window.drawingColor, 0u);
    });
  }
}

TEST(FractalWindowConstruction, TimerPeriodIsTheIntervalInMilliseconds) {
  EXPECT_EQ(PictureTimerPeriod(15), 15000u);
  // From 66 seconds on the period no longer fits in 16 bits, whose limit is 65535, so the result
  // has to be a wider number.
  EXPECT_EQ(PictureTimerPeriod(66), 66000u);
  EXPECT_EQ(PictureTimerPeriod(600), 600000u);
}

}  // namespace
}  // namespace qor::saver
