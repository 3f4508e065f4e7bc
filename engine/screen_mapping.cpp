#include "engine/screen_mapping.h"

#include "engine/rounding.h"

namespace qor::engine {

namespace {

// The low 16 bits of a 32-bit sum, as a signed 16-bit value. The sum is
// formed unsigned, so a wild Round result wraps instead of overflowing.
int16_t Low16(int32_t base, uint32_t delta, bool subtract) {
  const uint32_t b = static_cast<uint32_t>(base);
  const uint32_t sum = subtract ? b - delta : b + delta;
  return static_cast<int16_t>(static_cast<uint16_t>(sum));
}

}  // namespace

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

int16_t MapX(const ScreenMapping& mapping, float v) {
  const int32_t r = Round(static_cast<long double>(mapping.xScale) * v);
  return Low16(mapping.centreX, static_cast<uint32_t>(r), false);
}

int16_t MapY(const ScreenMapping& mapping, float v) {
  const int32_t r = Round(static_cast<long double>(mapping.yScale) * v);
  return Low16(mapping.centreY, static_cast<uint32_t>(r), true);
}

}  // namespace qor::engine
