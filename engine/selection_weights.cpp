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

}  // namespace qor::engine
