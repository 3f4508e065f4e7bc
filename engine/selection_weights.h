#pragma once

#include <cstdint>

#include "engine/affine_map.h"
#include "engine/extended_precision.h"

namespace qor::engine {

// The cumulative selection weights of the four maps, normalised so that
// cum[3] (map 4) is exactly 1. A map is chosen with probability proportional
// to |a*d - b*c|; a map whose determinant is zero gets 0.01 instead, so an
// all-zero map is still picked now and then. Tiny non-zero determinants keep
// their own tiny weight: 0.01 is no lower bound.
struct SelectionWeights {
  double cum[FractalPreset::kMapCount] = {};
};

SelectionWeights ComputeSelectionWeights(const FractalPreset& preset);

// The map (1 to 4) for a draw q of Random(32767): the first map whose
// cumulative weight is at least r = q / 32767.0 (rounded to double). Inline
// because the generator calls it once per point.
inline int ChooseMap(const SelectionWeights& weights, uint16_t q) {
  const double r = static_cast<double>(static_cast<long double>(q) / 32767.0f);
  // cum[3] is exactly 1 and r is below 1, so the bound never ends the search
  // early; it only keeps the index inside the array.
  int i = 0;
  while (i < FractalPreset::kMapCount - 1 && r > weights.cum[i]) ++i;
  return i + 1;
}

}  // namespace qor::engine
