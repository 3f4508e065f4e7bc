// SPDX-License-Identifier: MIT
// What the tests of several monitors share: the two heads side by side
// (1280x1024 and 1024x768 to its right), the standing clock their runs
// read and the seeds it gives the primary's run and the next one's, and
// the headless screen's picture that each head is compared with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/qorfract/render_session.h"

namespace qor::testing {

struct Head {
  int x, y, width, height;
};
inline constexpr Head kPrimary{0, 0, 1280, 1024};
inline constexpr Head kSecond{1280, 0, 1024, 768};
// The clock stands at 1:02:03.04, the primary's seed; the second monitor's
// run reads it one hundredth later.
inline constexpr char kClock[] = "1:2:3.4";
inline constexpr uint32_t kPrimarySeed = (3u << 24) | (4u << 16) | (1u << 8) | 2u;
inline constexpr uint32_t kSecondSeed = (3u << 24) | (5u << 16) | (1u << 8) | 2u;

// The headless screen's picture for a screen of this size and seed, at
// rest after its first morph (twelve frames); the render's PNG goes to
// `pngPath` when one is given.
inline std::vector<uint32_t> HeadPicture(int width, int height, uint32_t seed,
                                         const std::string& pngPath = {}) {
  qor::tools::RenderRequest request;
  request.seed = seed;
  request.screen = qor::host::ScreenInfo{width, height, 1, 1};
  request.length = qor::tools::RenderRequest::Length::kFrames;
  request.frames = 12;
  request.pngPath = pngPath;
  qor::tools::RenderOutcome outcome;
  std::string error;
  EXPECT_EQ(qor::tools::RunRender(request, &outcome, &error), 0) << error;
  return outcome.lastScreen;
}

}  // namespace qor::testing
