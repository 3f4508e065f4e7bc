// SPDX-License-Identifier: MIT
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

// The ratio r = q / 32767.0 of a draw q of Random(32767), rounded to double:
// 0 to 32766/32767, always below 1.
inline double DrawRatio(uint16_t q) {
  return static_cast<double>(static_cast<long double>(q) / 32767.0f);
}

// The map (1 to 4) for a draw q of Random(32767): the first map whose
// cumulative weight is at least DrawRatio(q).
inline int ChooseMap(const SelectionWeights& weights, uint16_t q) {
  const double r = DrawRatio(q);
  // cum[3] is exactly 1 and r is below 1, so the bound never ends the search
  // early; it only keeps the index inside the array.
  int i = 0;
  while (i < FractalPreset::kMapCount - 1 && r > weights.cum[i]) ++i;
  return i + 1;
}

// ChooseMap without a division or a branch per point, for the generator's
// inner loop. DrawRatio grows with q and the cumulative weights never
// decrease, so "r > cum[i]" holds exactly for the draws above some last
// draw t[i]; counting the t[i] below q gives the same map as ChooseMap for
// every q from 0 to 32766.
struct MapChooser {
  int32_t last[FractalPreset::kMapCount - 1] = {};  // -1: no draw reaches cum[i]

  int Choose(uint16_t q) const {
    const int32_t v = q;
    return 1 + (v > last[0]) + (v > last[1]) + (v > last[2]);
  }
};

MapChooser MakeMapChooser(const SelectionWeights& weights);

}  // namespace qor::engine
