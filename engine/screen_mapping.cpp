// SPDX-License-Identifier: MIT
#include "engine/screen_mapping.h"

namespace qor::engine {

ScreenMapping ComputeScreenMapping(int16_t horzRes, int16_t vertRes, int16_t aspectX,
                                   int16_t aspectY) {
  ScreenMapping m;
  // Halved as unsigned 16-bit values by a one-bit shift, not divided.
  m.centreX = static_cast<int16_t>(static_cast<uint16_t>(horzRes) >> 1);
  m.centreY = static_cast<int16_t>(static_cast<uint16_t>(vertRes) >> 1);
  m.xScale = static_cast<double>(m.centreY);
  const double aspect =
      static_cast<double>(static_cast<long double>(aspectX) / static_cast<long double>(aspectY));
  m.yScale = static_cast<double>(static_cast<long double>(m.centreY) * aspect);
  return m;
}

}  // namespace qor::engine
