// SPDX-License-Identifier: MIT
#include "engine/attractor.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/extended_precision.h"
#include "engine/preset_table.h"
#include "engine/selection_weights.h"

namespace qor::engine {

namespace {

// An allocation failure here is fatal, as a run-time heap error always was:
// the allocation fails the way every one of the program does, and in a
// program run the layer's handler ends the program with the out-of-memory
// code. The fractal window checks at start that this memory is there, so a
// running saver never gets here.
std::unique_ptr<float[]> AllocateCoordinates(int n) {
  return std::unique_ptr<float[]>(new float[static_cast<std::size_t>(n > 0 ? n : 1)]);
}

// The chaos game: X[k], Y[k] is the image of the previous stored point under
// a map chosen by one draw. Both coordinates use the same old point; each is
// (a*x + b*y) + e in extended precision, rounded to single when stored, and
// the orbit goes on from the stored singles.
void IterateOrbit(const FractalPreset& w, const SelectionWeights& weights, int n,
                  RandomSource& random, float* X, float* Y) {
  const MapChooser chooser = MakeMapChooser(weights);
  // The current point always equals the last stored singles, so it is held
  // as singles: widening them to extended is exact either way.
  float x = 0.0f;
  float y = 0.0f;
  for (int k = 0; k < n; ++k) {
    const AffineMap& m = w.maps[chooser.Choose(random.Random(32767)) - 1];
    const long double lx = x;
    const long double ly = y;
    x = static_cast<float>((m.a * lx + m.b * ly) + m.e);
    y = static_cast<float>((m.c * lx + m.d * ly) + m.f);
    X[k] = x;
    Y[k] = y;
  }
}

// A mutated preset can make the orbit grow until a coordinate no longer fits
// a single: it becomes infinite, and NaN soon after (IEEE arithmetic, no
// fault). The orbit is taken to end there: that point and all later ones
// repeat the last finite point, so the box and the scaling see only real
// numbers and the picture shows the finite part of the orbit. The iteration
// itself made its draws, one per point, so the random sequence after the
// call is the same as for any other picture of n points. The check is a pass
// of its own because the iteration's speed is bound by its chain of
// dependent operations, which a test per point would lengthen.
void EndOrbitAtOverflow(int n, float* X, float* Y) {
  int k = 0;
  while (k < n && std::isfinite(X[k]) && std::isfinite(Y[k])) ++k;
  // Point 1 is (e, f) of a map, always finite, so k >= 1 whenever k < n;
  // the test only keeps X[k - 1] inside the array.
  if (k == 0) return;
  for (int j = k; j < n; ++j) {
    X[j] = X[k - 1];
    Y[j] = Y[k - 1];
  }
}

struct Box {
  double xmin = 10000.0f;
  double xmax = -10000.0f;
  double ymin = 10000.0f;
  double ymax = -10000.0f;
};

Box FindBox(const float* X, const float* Y, int n) {
  Box b;
  for (int k = 0; k < n; ++k) {
    if (X[k] > b.xmax) b.xmax = X[k];
    if (X[k] < b.xmin) b.xmin = X[k];
    if (Y[k] > b.ymax) b.ymax = Y[k];
    if (Y[k] < b.ymin) b.ymin = Y[k];
  }
  // A flat axis (all points on one line, or n = 1) is given the range -1 to
  // 1 instead, so it is scaled by 0.75 and not centred.
  if (b.xmax == b.xmin) {
    b.xmin = -1.0f;
    b.xmax = 1.0f;
  }
  if (b.ymax == b.ymin) {
    b.ymin = -1.0f;
    b.ymax = 1.0f;
  }
  return b;
}

// Offset and scale that stretch [lo, hi] to -0.75 .. 0.75; each axis on its
// own, so the cloud's own aspect ratio is not kept.
struct AxisFit {
  double off;
  double scale;
};

AxisFit FitAxis(double lo, double hi) {
  const long double l = lo;
  const long double h = hi;
  return {static_cast<double>(-(h + l) / 2.0f), static_cast<double>(1.5f / (h - l))};
}

}  // namespace

void GenerateFromWorkingPreset(const FractalPreset& working, int16_t pointCount,
                               const ScreenMapping& mapping, RandomSource& random,
                               PointBuffer& out) {
  const int n = pointCount;
  std::unique_ptr<float[]> X = AllocateCoordinates(n);
  std::unique_ptr<float[]> Y = AllocateCoordinates(n);

  const SelectionWeights weights = ComputeSelectionWeights(working);
  IterateOrbit(working, weights, n, random, X.get(), Y.get());
  EndOrbitAtOverflow(n, X.get(), Y.get());

  const Box box = FindBox(X.get(), Y.get(), n);
  const AxisFit fx = FitAxis(box.xmin, box.xmax);
  const AxisFit fy = FitAxis(box.ymin, box.ymax);
  const long double xoff = fx.off, xs = fx.scale;
  const long double yoff = fy.off, ys = fy.scale;
  for (int k = 0; k < n; ++k) {
    out[k + 1].x = MapX(mapping, static_cast<float>((xoff + X[k]) * xs));
    out[k + 1].y = MapY(mapping, static_cast<float>((yoff + Y[k]) * ys));
  }
  // Y is released before X (reverse order of the declarations).
}

AttractorChoice GenerateAttractor(int16_t pointCount, bool randomMutations,
                                  const ScreenMapping& mapping, RandomSource& random,
                                  PointBuffer& out) {
  AttractorChoice choice;
  choice.preset = random.Random(PresetTable::kPresetCount) + 1;
  FractalPreset working = kPresetTable.Preset(choice.preset);
  if (randomMutations) {
    choice.mutated = true;
    choice.mutation = DrawMutation(random);
    ApplyMutation(working, choice.mutation);
  }
  GenerateFromWorkingPreset(working, pointCount, mapping, random, out);
  return choice;
}

}  // namespace qor::engine
