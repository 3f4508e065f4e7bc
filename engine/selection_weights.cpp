// SPDX-License-Identifier: MIT
#include "engine/selection_weights.h"

#include <cmath>

#include "engine/extended_precision.h"

namespace qor::engine {

SelectionWeights ComputeSelectionWeights(const FractalPreset& preset) {
  SelectionWeights w;
  double sum = 0.0f;
  for (int i = 0; i < FractalPreset::kMapCount; ++i) {
    const AffineMap& m = preset.maps[i];
    // Products of two singles are exact in extended precision; the
    // difference is rounded once to extended, its size once to double.
    const long double det = static_cast<long double>(m.a) * m.d - static_cast<long double>(m.b) * m.c;
    const double weight = static_cast<double>(std::fabs(det));
    if (weight > 0.0f) {
      sum = static_cast<double>(static_cast<long double>(sum) + weight);
    } else {
      sum = static_cast<double>(0.01L + sum);
    }
    w.cum[i] = sum;
  }
  for (double& c : w.cum) c = static_cast<double>(static_cast<long double>(c) / sum);
  return w;
}

MapChooser MakeMapChooser(const SelectionWeights& weights) {
  MapChooser chooser;
  for (int i = 0; i < FractalPreset::kMapCount - 1; ++i) {
    // The largest q in 0..32766 with DrawRatio(q) <= cum[i], by bisection;
    // lo stays a draw that qualifies (or -1), hi one that does not.
    int32_t lo = -1;
    int32_t hi = 32767;
    while (hi - lo > 1) {
      const int32_t mid = (lo + hi) / 2;
      if (DrawRatio(static_cast<uint16_t>(mid)) <= weights.cum[i]) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    chooser.last[i] = lo;
  }
  return chooser;
}

}  // namespace qor::engine
