#include "display/morph_interpolation.h"

namespace qor::display {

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

}  // namespace qor::display
