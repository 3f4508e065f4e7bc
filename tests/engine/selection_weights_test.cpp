// SPDX-License-Identifier: MIT
#include "engine/selection_weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/preset_table.h"

namespace qor::engine {
namespace {

// Sum and quotient as the generator forms them: in extended precision,
// rounded to double after each step.
double AddDouble(double sum, long double w) { return static_cast<double>(sum + w); }
double Share(double part, double sum) { return static_cast<double>(static_cast<long double>(part) / sum); }

TEST(SelectionWeights, SierpinskiGivesTheZeroMapTheSubstituteWeight) {
  const SelectionWeights w = ComputeSelectionWeights(kPresetTable.Preset(1));
  const double sum = AddDouble(0.75, 0.01L);  // 0.25 + 0.25 + 0.25, then 0.01
  EXPECT_EQ(w.cum[0], Share(0.25, sum));
  EXPECT_EQ(w.cum[1], Share(0.5, sum));
  EXPECT_EQ(w.cum[2], Share(0.75, sum));
  EXPECT_EQ(w.cum[3], 1.0);
}

TEST(SelectionWeights, ZeroDeterminantsGetTheSubstituteTinyOnesKeepTheirOwn) {
  // Map 1 squashes the plane onto a line (determinant exactly 0), map 2 has
  // the tiny determinant 2^-20, map 3 is all zero, map 4 halves.
  FractalPreset p{};
  p.maps[0] = {1.0f, 2.0f, 0.5f, 1.0f, 0.0f, 0.0f};
  p.maps[1] = {0x1p-10f, 0.0f, 0.0f, 0x1p-10f, 0.0f, 0.0f};
  p.maps[3] = {0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f};
  const SelectionWeights w = ComputeSelectionWeights(p);
  const double s1 = AddDouble(0.0, 0.01L);
  const double s2 = AddDouble(s1, 0x1p-20L);
  const double s3 = AddDouble(s2, 0.01L);
  const double s4 = AddDouble(s3, 0.25L);
  EXPECT_EQ(w.cum[0], Share(s1, s4));
  EXPECT_EQ(w.cum[1], Share(s2, s4));
  EXPECT_EQ(w.cum[2], Share(s3, s4));
  EXPECT_EQ(w.cum[3], 1.0);
  // A mutated a, b, c or d of an all-zero map leaves its determinant 0.
  p.maps[2].a = -0.5f;
  const SelectionWeights mutated = ComputeSelectionWeights(p);
  EXPECT_EQ(mutated.cum[2], w.cum[2]);
}

long double Determinant(const AffineMap& m) {
  return static_cast<long double>(m.a) * m.d - static_cast<long double>(m.b) * m.c;
}

TEST(SelectionWeights, TheTablesFlatAndTinyMapsKeepTheirOwnRules) {
  // Flat maps of the table that are not all zero: determinant exactly 0.
  const std::pair<int, int> flat[] = {{6, 1}, {7, 1}, {13, 2}, {15, 1}, {24, 1}};
  for (const auto& [p, i] : flat) {
    const AffineMap m = kPresetTable.Preset(p).maps[i - 1];
    EXPECT_EQ(Determinant(m), 0.0L) << p << "/" << i;
    EXPECT_TRUE(m.a != 0.0f || m.b != 0.0f || m.c != 0.0f || m.d != 0.0f) << p << "/" << i;
  }
  // Tiny maps: above zero, below the substitute.
  const std::pair<int, int> tiny[] = {{9, 3}, {10, 2}, {13, 4}, {14, 2}};
  for (const auto& [p, i] : tiny) {
    const long double det = std::fabs(Determinant(kPresetTable.Preset(p).maps[i - 1]));
    EXPECT_GT(det, 0.0L) << p << "/" << i;
    EXPECT_LT(det, 0.01L) << p << "/" << i;
  }
  // Preset 24: map 1 is flat (0.01), maps 2 and 3 have 2 * 0.42^2, and map 4
  // keeps 0.1 * 0.1 of two singles, just above 0.01.
  const long double w4 = static_cast<long double>(0.1f) * 0.1f;
  EXPECT_GT(w4, 0.01L);
  const long double w23 = 2.0L * (static_cast<long double>(0.42f) * 0.42f);
  const double s1 = AddDouble(0.0, 0.01L);
  const double s2 = AddDouble(s1, w23);
  const double s3 = AddDouble(s2, w23);
  const double s4 = AddDouble(s3, static_cast<double>(w4));
  const SelectionWeights w = ComputeSelectionWeights(kPresetTable.Preset(24));
  EXPECT_EQ(w.cum[0], Share(s1, s4));
  EXPECT_EQ(w.cum[1], Share(s2, s4));
  EXPECT_EQ(w.cum[2], Share(s3, s4));
  EXPECT_EQ(w.cum[3], 1.0);
}

TEST(SelectionWeights, ChooseMapTakesTheFirstCumulativeWeightAtLeastTheDraw) {
  // The fern's stem (map 1) has only the substitute weight, yet a draw of 0
  // picks it.
  const SelectionWeights fern = ComputeSelectionWeights(kPresetTable.Preset(6));
  EXPECT_EQ(ChooseMap(fern, 0), 1);
  EXPECT_EQ(ChooseMap(fern, 32766), 4);

  const SelectionWeights sierpinski = ComputeSelectionWeights(kPresetTable.Preset(1));
  struct Case {
    uint16_t q;
    int map;
  };
  // cum = 0.3289..., 0.6578..., 0.9868..., 1; q / 32767 for 1027 is 0.0313.
  const Case cases[] = {{0, 1}, {1027, 1}, {10778, 1}, {10779, 2}, {28213, 3},
                        {32335, 3}, {32336, 4}, {32766, 4}};
  for (const Case& c : cases) EXPECT_EQ(ChooseMap(sierpinski, c.q), c.map) << c.q;
}

TEST(SelectionWeights, MapChooserAgreesWithChooseMapForEveryDraw) {
  // Every preset, and weights that put a threshold on the very first and the
  // very last draw.
  std::vector<SelectionWeights> all;
  for (int p = 1; p <= PresetTable::kPresetCount; ++p) {
    all.push_back(ComputeSelectionWeights(kPresetTable.Preset(p)));
  }
  all.push_back({{0.0, 0.0, 32766.0 / 32767.0, 1.0}});
  all.push_back({{-1.0, 0.5, 0.5, 1.0}});
  for (size_t i = 0; i < all.size(); ++i) {
    const MapChooser chooser = MakeMapChooser(all[i]);
    int mismatches = 0;
    for (uint32_t q = 0; q <= 32766; ++q) {
      if (chooser.Choose(static_cast<uint16_t>(q)) != ChooseMap(all[i], static_cast<uint16_t>(q))) {
        ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0) << "weights " << i;
  }
}

}  // namespace
}  // namespace qor::engine
