// SPDX-License-Identifier: MIT
// What a composed screen shows, as sets of pixels, for tests that compare a
// picture with the points it should light.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/point_buffer.h"

namespace qor::testing {

// Pixels as (x, y) pairs.
using PixelSet = std::set<std::pair<int, int>>;

// The points of a buffer that lie on a width x height screen.
PixelSet PointsOnScreen(const qor::engine::PointBuffer& points, int width, int height);

// The pixels of a composed screen that are not black, and whether all of
// them have the colour `rgb` (0x00RRGGBB).
PixelSet LitPixels(const std::vector<uint32_t>& screen, int width, int height);
bool AllLitPixelsAre(const std::vector<uint32_t>& screen, uint32_t rgb);

// 0x00BBGGRR to the surface's 0x00RRGGBB.
uint32_t SurfaceColour(uint32_t colorref);

}  // namespace qor::testing
