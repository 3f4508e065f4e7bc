// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qor::engine {

// One point on the screen, in pixels.
struct ScreenPoint {
  int16_t x = 0;
  int16_t y = 0;
};

// The points of one picture, numbered 1 to Count(), each a signed 16-bit x
// followed by a signed 16-bit y, in one contiguous block. The fractal window
// owns four of these; GenerateAttractor overwrites points 1 to n of one.
struct PointBuffer {
  // Room for `count` points, all at (0, 0). Replaces what was there.
  void Allocate(int count) { points.assign(count > 0 ? static_cast<std::size_t>(count) : 0, {}); }
  void Free() { std::vector<ScreenPoint>().swap(points); }

  int Count() const { return static_cast<int>(points.size()); }

  // Point i, for i from 1 to Count(); not checked.
  ScreenPoint& operator[](int i) { return points[static_cast<std::size_t>(i - 1)]; }
  const ScreenPoint& operator[](int i) const { return points[static_cast<std::size_t>(i - 1)]; }

  std::vector<ScreenPoint> points;
};

}  // namespace qor::engine
