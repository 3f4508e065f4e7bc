// SPDX-License-Identifier: MIT
#include "saver/morph_interpolation.h"

namespace qor::saver {

MorphWeights ComputeMorphWeights(int16_t steps, int16_t step) {
  MorphWeights w;
  // S - k is a 16-bit difference; both quotients are formed in extended
  // precision and stored in single precision.
  const int16_t remaining = static_cast<int16_t>(steps - step);
  const long double s = steps;
  w.start = static_cast<float>(static_cast<long double>(remaining) / s);
  w.target = static_cast<float>(static_cast<long double>(step) / s);
  // A nonzero weight of a morph of at most 2^14 steps is at least 2^-14, so
  // as a float its last bit is worth at least 2^-37; times a 16-bit
  // coordinate, the products and their sum are multiples of 2^-37 below
  // 2^16 in magnitude: 53 bits, exact in double, the same as extended.
  w.exactInDouble = steps >= 1 && steps <= 16384;
  return w;
}

void InterpolateFrame(const qor::engine::PointBuffer& from, const qor::engine::PointBuffer& to,
                      qor::engine::PointBuffer& out, int count, MorphWeights w) {
  const qor::engine::ScreenPoint* a = from.points.data();
  const qor::engine::ScreenPoint* b = to.points.data();
  qor::engine::ScreenPoint* c = out.points.data();
  if (w.exactInDouble) {
    const double ws = w.start;
    const double wt = w.target;
    for (int i = 0; i < count; ++i) {
      c[i].x = static_cast<int16_t>(RoundSmallDouble(a[i].x * ws + b[i].x * wt));
      c[i].y = static_cast<int16_t>(RoundSmallDouble(a[i].y * ws + b[i].y * wt));
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    c[i].x = InterpolateCoordinate(a[i].x, b[i].x, w);
    c[i].y = InterpolateCoordinate(a[i].y, b[i].y, w);
  }
}

}  // namespace qor::saver
