// SPDX-License-Identifier: MIT
// The morph inside a created fractal window: the steps and their places,
// dropped ticks, the last frame drawn twice, and what is left on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "saver/fractal_window.h"
#include "engine/attractor.h"
#include "engine/random_source.h"
#include "platform/windows.h"
#include "tests/saver/saver_fixture.h"
#include "tests/support/screen_pixels.h"

namespace qor::saver {
namespace {

using qor::testing::LitPixels;
using qor::testing::PixelSet;
using testing::Profile;
using testing::RunInside;
using testing::SaverSetup;
using qor::testing::SurfaceColour;

// A created and shown fractal window on the 640x480 headless screen.
std::unique_ptr<FractalWindow> ShownWindow() {
  auto window = std::make_unique<FractalWindow>(nullptr, "ScreenSaver");
  EXPECT_TRUE(window->Create());
  ShowWindow(window->hwnd, SW_SHOW);
  return window;
}

std::vector<uint32_t> Screen(host::HeadlessHost& host) {
  std::vector<uint32_t> pixels;
  host.ComposeScreen(pixels);
  return pixels;
}

uint32_t PixelAt(host::HeadlessHost& host, int x, int y) {
  return Screen(host)[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
}

qor::objects::Message TimerMessage() {
  qor::objects::Message m;
  m.message = WM_TIMER;
  m.wParam = 1;
  return m;
}

TEST(Morph, PointTravelsFromStartToTargetOverFourSteps) {
  SaverSetup setup(Profile({"MaxPoints=1", "Morph Steps=4"}));
  RunInside([](host::HeadlessHost& host) {
    auto window = ShownWindow();
    window->morphStart[1] = {320, 240};
    window->morphTarget[1] = {100, 49};
    const uint32_t yellow = SurfaceColour(window->drawingColor);
    const std::vector<std::pair<int, int>> places = {
        {320, 240}, {265, 192}, {210, 144}, {155, 97}, {100, 49}};
    for (int k = 0; k <= 4; ++k) {
      EXPECT_EQ(window->morphStep, k);
      window->AnimationStep();
      EXPECT_EQ(window->currentFrame[1].x, places[static_cast<size_t>(k)].first) << k;
      EXPECT_EQ(window->currentFrame[1].y, places[static_cast<size_t>(k)].second) << k;
      EXPECT_EQ(LitPixels(Screen(host), 640, 480), PixelSet{places[static_cast<size_t>(k)]});
      EXPECT_EQ(PixelAt(host, places[static_cast<size_t>(k)].first,
                        places[static_cast<size_t>(k)].second),
                yellow);
    }
    EXPECT_EQ(window->morphStep, -1);
    EXPECT_EQ(window->morphStart[1].x, 100);
    EXPECT_EQ(window->morphStart[1].y, 49);
    // At rest nothing more is drawn or changed.
    window->AnimationStep();
    EXPECT_EQ(window->morphStep, -1);
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{100, 49}}));
  });
}

TEST(Morph, TicksDuringAMorphAreDroppedAndTheNextTickStartsThePicture) {
  SaverSetup setup(Profile({"MaxPoints=50", "Morph Steps=3"}));
  RunInside([](host::HeadlessHost&) {
    auto window = ShownWindow();
    auto message = TimerMessage();
    const engine::ScreenPoint firstTarget = window->morphTarget[1];
    const uint32_t seedAfterFirst = engine::TheRandomSource().seed;
    for (int k = 0; k <= 3; ++k) {
      window->WMTimer(message);  // dropped: a morph runs
      EXPECT_EQ(window->morphStep, k);
      EXPECT_EQ(engine::TheRandomSource().seed, seedAfterFirst);
      window->AnimationStep();
    }
    EXPECT_EQ(window->morphStep, -1);
    EXPECT_EQ(window->morphTarget[1].x, firstTarget.x);

    window->WMTimer(message);
    EXPECT_EQ(window->morphStep, 1);  // a timer morph starts at step 1
    engine::RandomSource expected{seedAfterFirst};
    engine::PointBuffer second;
    second.Allocate(50);
    engine::GenerateAttractor(50, true, window->screenMapping, expected, second);
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(window->morphTarget[i].y, second[i].y) << i;
    window->WMTimer(message);  // dropped again
    EXPECT_EQ(window->morphStep, 1);
    EXPECT_EQ(engine::TheRandomSource().seed, expected.seed);
  });
}

TEST(Morph, OneStepMorphsDrawTheNewPictureAtOnce) {
  SaverSetup setup(Profile({"MaxPoints=1", "Morph Steps=1"}));
  RunInside([](host::HeadlessHost& host) {
    auto window = ShownWindow();
    window->morphTarget[1] = {100, 49};
    // The first morph: the centre dot, then the first picture.
    window->AnimationStep();
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{320, 240}}));
    EXPECT_EQ(window->morphStep, 1);
    window->AnimationStep();
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{100, 49}}));
    EXPECT_EQ(window->morphStep, -1);
    // A timer morph is one frame: the new picture itself.
    auto message = TimerMessage();
    window->WMTimer(message);
    window->morphTarget[1] = {7, 8};
    window->AnimationStep();
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{7, 8}}));
    EXPECT_EQ(window->morphStep, -1);
  });
}

TEST(Morph, SharedPixelStaysDarkUntilTheLastFrameIsDrawnAgain) {
  SaverSetup setup(Profile({"MaxPoints=2", "Morph Steps=1"}));
  RunInside([](host::HeadlessHost& host) {
    auto window = ShownWindow();
    // Picture A on the screen: point 1 at (100,100), point 2 at (50,50).
    window->morphTarget[1] = {100, 100};
    window->morphTarget[2] = {50, 50};
    window->AnimationStep();
    window->AnimationStep();
    ASSERT_EQ(window->morphStep, -1);
    ASSERT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{50, 50}, {100, 100}}));

    // New point 1 lands where old point 2 stands: set, then erased for
    // point 2 in the same frame.
    window->currentFrame[1] = {50, 50};
    window->currentFrame[2] = {50, 90};
    window->DrawFrame(window->currentFrame, window->lastDrawn);
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{50, 90}}));
    window->DrawFrame(window->currentFrame, window->lastDrawn);
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{50, 50}, {50, 90}}));

    // Back to A, then the same move as the last frame of a morph: the second
    // DrawFrame of the morph's end brings the pixel back.
    window->currentFrame[1] = {100, 100};
    window->currentFrame[2] = {50, 50};
    window->DrawFrame(window->currentFrame, window->lastDrawn);
    auto message = TimerMessage();
    window->WMTimer(message);
    window->morphTarget[1] = {50, 50};
    window->morphTarget[2] = {50, 90};
    window->AnimationStep();
    EXPECT_EQ(window->morphStep, -1);
    EXPECT_EQ(LitPixels(Screen(host), 640, 480), (PixelSet{{50, 50}, {50, 90}}));
  });
}

}  // namespace
}  // namespace qor::saver
