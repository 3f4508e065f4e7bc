// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "engine/affine_map.h"
#include "engine/mutation.h"
#include "engine/point_buffer.h"
#include "engine/random_source.h"
#include "engine/screen_mapping.h"

namespace qor::engine {

// What one call picked, for tools that print it; the saver ignores it.
struct AttractorChoice {
  int preset = 0;          // 1 to 25
  bool mutated = false;    // whether `mutation` was applied
  Mutation mutation;
};

// One picture: picks a preset with Random(25) + 1, mutates one coefficient of
// a working copy when randomMutations is set (three more draws), iterates
// pointCount points with one draw each, fits the cloud into the box around
// the screen centre and writes points 1 to pointCount of `out`. pointCount
// (1 to 16383) and the size of `out` are the caller's to guarantee. The
// table is never written. A temporary array that cannot be allocated fails
// like any allocation of the program, before any point is written: in a
// program run of the layer that ends the program with exit code 203.
AttractorChoice GenerateAttractor(int16_t pointCount, bool randomMutations,
                                  const ScreenMapping& mapping, RandomSource& random,
                                  PointBuffer& out);

// Everything after the choice of the preset: weights, iteration (one draw per
// point), box, normalisation and output, for a working preset given by the
// caller. GenerateAttractor ends here; tests use it to run maps of their own.
void GenerateFromWorkingPreset(const FractalPreset& working, int16_t pointCount,
                               const ScreenMapping& mapping, RandomSource& random,
                               PointBuffer& out);

}  // namespace qor::engine
