// SPDX-License-Identifier: MIT
#include "engine/mutation.h"

#include "engine/extended_precision.h"

namespace qor::engine {

float MutationValue(uint16_t q) {
  // The integer 2q is formed first, divided by the single constant 32767.0
  // in extended precision, then -1.0 is added; only the result is rounded.
  const long double twice = static_cast<long double>(2 * static_cast<int32_t>(q));
  return static_cast<float>(twice / 32767.0f + -1.0f);
}

Mutation DrawMutation(RandomSource& random) {
  Mutation m;
  m.value = MutationValue(random.Random(32767));
  m.coefficient = random.Random(6) + 1;
  m.map = random.Random(4) + 1;
  return m;
}

void ApplyMutation(FractalPreset& working, const Mutation& mutation) {
  AffineMap& map = working.maps[mutation.map - 1];
  float* const coefficients[] = {&map.a, &map.b, &map.c, &map.d, &map.e, &map.f};
  *coefficients[mutation.coefficient - 1] = mutation.value;
}

char CoefficientLetter(int coefficient) { return static_cast<char>('a' + coefficient - 1); }

}  // namespace qor::engine
