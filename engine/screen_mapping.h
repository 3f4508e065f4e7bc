#pragma once

#include <cstdint>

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
// physical length on both axes. aspectY must not be 0.
ScreenMapping ComputeScreenMapping(int16_t horzRes, int16_t vertRes, int16_t aspectX,
                                   int16_t aspectY);

// centreX + Round(xScale * v), and centreY - Round(yScale * v), each summed in
// 32 bits and cut to its low 16 bits.
int16_t MapX(const ScreenMapping& mapping, float v);
int16_t MapY(const ScreenMapping& mapping, float v);

}  // namespace qor::engine
