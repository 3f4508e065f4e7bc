// SPDX-License-Identifier: MIT
#include "engine/preset_table.h"

#include <gtest/gtest.h>

namespace qor::engine {
namespace {

// Looks at the offsets e and f too, so a map that only shifts is not all zero.
bool IsAllZero(const AffineMap& m) {
  return m.a == 0.0f && m.b == 0.0f && m.c == 0.0f && m.d == 0.0f && m.e == 0.0f && m.f == 0.0f;
}

TEST(PresetTable, SierpinskiAndFern) {
  const FractalPreset sierpinski = kPresetTable.Preset(1);
  // The offsets of the three halving maps. Presets are numbered from 1 but maps[] from 0, so the
  // expected values line up with the loop index.
  const float e[] = {0.0f, 1.0f, 0.5f};
  const float f[] = {0.0f, 0.0f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    const AffineMap& m = sierpinski.maps[i];
    EXPECT_EQ(m.a, 0.5f);
    EXPECT_EQ(m.b, 0.0f);
    EXPECT_EQ(m.c, 0.0f);
    EXPECT_EQ(m.d, 0.5f);
    EXPECT_EQ(m.e, e[i]);
    EXPECT_EQ(m.f, f[i]);
  }
  const AffineMap fernStem = kPresetTable.Preset(6).maps[0];
  EXPECT_EQ(fernStem.d, 0.16f);
  // Index 3 is the preset's fourth map.
  const AffineMap fernBody = kPresetTable.Preset(6).maps[3];
  EXPECT_EQ(fernBody.a, 0.85f);
  EXPECT_EQ(fernBody.b, 0.04f);
  EXPECT_EQ(fernBody.c, -0.04f);
  EXPECT_EQ(fernBody.f, 1.6f);
}

TEST(PresetTable, ValuesAreTheSinglesOfTheirDecimals) {
  EXPECT_EQ(kPresetTable.Preset(16).maps[0].f, -0.000003f);
  EXPECT_EQ(kPresetTable.Preset(18).maps[0].f, 10.310288f);
  // The two decimals are different singles, so a table entry shortened to seven digits would be
  // caught here.
  EXPECT_NE(kPresetTable.Preset(18).maps[0].f, 10.31029f);
  EXPECT_EQ(kPresetTable.Preset(25).maps[1].f, 8.330552f);
  EXPECT_EQ(kPresetTable.Preset(10).maps[2].c, 1.0f);
}

TEST(PresetTable, AllZeroMapsFillShortPresets) {
  for (int p = 1; p <= PresetTable::kPresetCount; ++p) {
    // Presets whose third map is all zero; their fourth is zero as well, which is why zero4 starts
    // from zero3. A preset in neither list uses all four maps.
    const bool zero3 = p == 18 || p == 19 || p == 23 || p == 25;
    const bool zero4 = zero3 || p == 1 || p == 2 || p == 7 || p == 16 || p == 17 || p == 20 ||
                       p == 22;
    const FractalPreset preset = kPresetTable.Preset(p);
    // At least two real maps are required of each preset.
    EXPECT_FALSE(IsAllZero(preset.maps[0])) << p;
    EXPECT_FALSE(IsAllZero(preset.maps[1])) << p;
    EXPECT_EQ(IsAllZero(preset.maps[2]), zero3) << p;
    EXPECT_EQ(IsAllZero(preset.maps[3]), zero4) << p;
  }
}

}  // namespace
}  // namespace qor::engine
