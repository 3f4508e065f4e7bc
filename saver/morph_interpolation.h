// SPDX-License-Identifier: MIT
// One frame of a morph: where every point stands at step k of S.
//
// Point i of frame k sits at the weighted mean of its start and target
// places, weight (S - k) / S on the start and k / S on the target. Each
// weight is an extended-precision quotient rounded to single precision; the
// two products and their sum are formed in extended precision and rounded to
// the nearest integer, ties to the even neighbour. These are the exact
// numbers the saver has always drawn, so a morph is repeatable to the pixel.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/point_buffer.h"
#include "engine/rounding.h"

namespace qor::saver {

struct MorphWeights {
  float start = 1.0f;   // (S - k) / S
  float target = 0.0f;  // k / S
  // True when double precision gives the extended-precision result to the
  // bit (see ComputeMorphWeights); the frame loop then takes the fast path.
  bool exactInDouble = false;
};

// Weights of step `step` of a morph of `steps` steps (steps >= 1).
MorphWeights ComputeMorphWeights(int16_t steps, int16_t step);

// Round to nearest, ties to even, of a double that is known to lie well
// inside the 16-bit range. cvtsd2si rounds in the current SSE rounding mode,
// which is round-to-nearest-even, the same rule as Round; it is one
// instruction where lrint would be a library call.
inline int32_t RoundSmallDouble(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return static_cast<int32_t>(__builtin_nearbyint(v));
#endif
}

// Round(from * w.start + to * w.target), stored as a 16-bit coordinate. The
// result lies between `from` and `to` (the weights are in [0, 1] and sum to
// 1 within a float's rounding), so it always fits 16 bits.
inline int16_t InterpolateCoordinate(int16_t from, int16_t to, MorphWeights w) {
  if (w.exactInDouble) {
    double sum = static_cast<double>(from) * w.start + static_cast<double>(to) * w.target;
    return static_cast<int16_t>(RoundSmallDouble(sum));
  }
  long double sum = static_cast<long double>(from) * w.start +
                    static_cast<long double>(to) * w.target;
  return static_cast<int16_t>(qor::engine::Round(sum));
}

// Frame `w` of a morph for points 1 to `count`: out[i] from from[i] and
// to[i], x then y. The arithmetic is chosen once for the whole frame.
void InterpolateFrame(const qor::engine::PointBuffer& from, const qor::engine::PointBuffer& to,
                      qor::engine::PointBuffer& out, int count, MorphWeights w);

}  // namespace qor::saver
