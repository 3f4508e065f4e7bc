// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/rounding.h"

namespace qor::engine {

// How normalised picture coordinates (about -0.75 to 0.75 on each axis)
// become screen pixels: centre plus scale times coordinate, with y upwards.
struct ScreenMapping {
  int16_t centreX = 0;
  int16_t centreY = 0;
  double xScale = 0.0;  // pixels per normalised unit along x
  double yScale = 0.0;  // pixels per normalised unit along y, positive
};

// From the display's HORZRES, VERTRES, ASPECTX and ASPECTY. Both scales come
// from half the vertical resolution (the horizontal one only places the
// centre), and y is corrected by the pixel aspect so one unit has the same
// physical length on both axes. A display reports no aspect of 0; if one
// did, yScale would be infinite or NaN and MapY would put every point on the
// centre row (Round's indefinite result), never fault.
ScreenMapping ComputeScreenMapping(int16_t horzRes, int16_t vertRes, int16_t aspectX,
                                   int16_t aspectY);

// centreX + Round(xScale * v), and centreY - Round(yScale * v): the product
// in extended precision, the sum in 32 bits, the result its low 16 bits. The
// sums are formed unsigned, so a wild Round result wraps instead of
// overflowing. Inline: the generator calls them for every point.
inline int16_t MapX(const ScreenMapping& mapping, float v) {
  const int32_t r = Round(static_cast<long double>(mapping.xScale) * v);
  const uint32_t sum = static_cast<uint32_t>(mapping.centreX) + static_cast<uint32_t>(r);
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

inline int16_t MapY(const ScreenMapping& mapping, float v) {
  const int32_t r = Round(static_cast<long double>(mapping.yScale) * v);
  const uint32_t sum = static_cast<uint32_t>(mapping.centreY) - static_cast<uint32_t>(r);
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

}  // namespace qor::engine
