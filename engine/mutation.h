// SPDX-License-Identifier: MIT
#pragma once

#include "engine/affine_map.h"
#include "engine/random_source.h"

namespace qor::engine {

// One random change of one coefficient of a working copy of a preset.
struct Mutation {
  float value = 0.0f;  // 2q / 32767 - 1: from -1 to 32765/32767, never +1
  int coefficient = 1;  // 1 = a, 2 = b, 3 = c, 4 = d, 5 = e, 6 = f
  int map = 1;          // 1 to 4
};

// Three draws, in this order: the value, the coefficient, the map.
Mutation DrawMutation(RandomSource& random);

// The value that the draw q of Random(32767) stands for, in single precision.
float MutationValue(uint16_t q);

// Writes the mutation's value into coefficient `coefficient` of map `map`.
void ApplyMutation(FractalPreset& working, const Mutation& mutation);

// The letter of a coefficient number: 1 -> 'a' ... 6 -> 'f'.
char CoefficientLetter(int coefficient);

}  // namespace qor::engine
