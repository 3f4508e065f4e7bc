// SPDX-License-Identifier: MIT
#include "engine/attractor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "engine/preset_table.h"

namespace qor::engine {
namespace {

using Points = std::vector<std::pair<int, int>>;

Points PointsOf(const PointBuffer& buffer, int n) {
  Points points;
  for (int k = 1; k <= n; ++k) points.emplace_back(buffer[k].x, buffer[k].y);
  return points;
}

// The seed after `draws` calls of Random from `seed`.
uint32_t SeedAfter(uint32_t seed, int draws) {
  RandomSource r{seed};
  for (int i = 0; i < draws; ++i) r.Random(1);
  return r.seed;
}

const ScreenMapping kVga = ComputeScreenMapping(640, 480, 1, 1);

TEST(GenerateAttractor, SierpinskiFromSeedZero) {
  RandomSource random;
  PointBuffer out;
  out.Allocate(5);
  const AttractorChoice choice = GenerateAttractor(5, false, kVga, random, out);
  EXPECT_EQ(choice.preset, 1);
  EXPECT_FALSE(choice.mutated);
  // Maps 1, 3, 1, 1, 3 give the raw points (0, 0), (0.5, 0.5), (0.25, 0.25),
  // (0.125, 0.125), (0.5625, 0.5625) in the box 0 to 0.5625.
  EXPECT_EQ(PointsOf(out, 5), (Points{{140, 420}, {460, 100}, {300, 260}, {220, 340}, {500, 60}}));
  EXPECT_EQ(random.seed, 2884733762u);
}

TEST(GenerateAttractor, MutationTakesThreeDrawsAfterThePreset) {
  RandomSource random;
  PointBuffer out;
  out.Allocate(5);
  const AttractorChoice choice = GenerateAttractor(5, true, kVga, random, out);
  EXPECT_EQ(choice.preset, 1);
  EXPECT_TRUE(choice.mutated);
  EXPECT_EQ(choice.mutation.value, static_cast<float>(2054.0L / 32767.0L - 1.0L));
  EXPECT_EQ(choice.mutation.coefficient, 6);  // f
  EXPECT_EQ(choice.mutation.map, 1);
  EXPECT_EQ(PointsOf(out, 5), (Points{{140, 304}, {309, 60}, {225, 300}, {182, 420}, {500, 244}}));
  EXPECT_EQ(random.seed, SeedAfter(0, 1 + 3 + 5));
}

TEST(GenerateAttractor, MutationValuesRunFromMinusOneToJustBelowOne) {
  EXPECT_EQ(MutationValue(0), -1.0f);
  EXPECT_EQ(MutationValue(32766), static_cast<float>(32765.0L / 32767.0L));
  EXPECT_EQ(MutationValue(16383), static_cast<float>(-1.0L / 32767.0L));
}

TEST(GenerateAttractor, OnePointIsScaledButNotCentred) {
  // Seed 0 with mutation: f of map 1 becomes -0.937315, and the one point
  // is (e, f) of map 1. Both axes are flat, so the box is -1 to 1 and the
  // point lands at MapX(0.75 * 0), MapY(0.75 * -0.937315).
  RandomSource random;
  PointBuffer out;
  out.Allocate(1);
  GenerateAttractor(1, true, kVga, random, out);
  EXPECT_EQ(PointsOf(out, 1), (Points{{320, 409}}));
}

TEST(GenerateAttractor, AFlatAxisSpansMinusOneToOne) {
  // Every x is 0, y runs 1, 1.5, 1.75, 1.875: x is flat and stays on the
  // centre column, y is stretched over the normal rows 420 to 60.
  FractalPreset line{};
  for (AffineMap& m : line.maps) m = {0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 1.0f};
  RandomSource random;
  PointBuffer out;
  out.Allocate(4);
  GenerateFromWorkingPreset(line, 4, kVga, random, out);
  EXPECT_EQ(PointsOf(out, 4), (Points{{320, 420}, {320, 214}, {320, 111}, {320, 60}}));
}

TEST(GenerateAttractor, WritesOnlyPointsOneToN) {
  PointBuffer out;
  out.Allocate(8);
  for (int k = 1; k <= 8; ++k) out[k] = {-7, -7};
  RandomSource random;
  GenerateAttractor(5, false, kVga, random, out);
  EXPECT_EQ(PointsOf(out, 8).back(), std::make_pair(-7, -7));
  EXPECT_EQ(out[6].x, -7);
  EXPECT_EQ(out[5].x, 500);
}

TEST(GenerateAttractor, TheTableStaysUnchanged) {
  const PresetTable before = kPresetTable;
  PointBuffer out;
  out.Allocate(50);
  for (uint32_t seed = 0; seed < 200; ++seed) {
    RandomSource random{seed * 2654435761u};
    GenerateAttractor(50, true, kVga, random, out);
  }
  EXPECT_EQ(std::memcmp(&before, &kPresetTable, sizeof before), 0);
}

// A map that doubles both coordinates and adds 1 drives the orbit to
// 2^127 at point 127; point 128 overflows a single. The orbit ends at
// point 127: the later points repeat it, the draws go on.
TEST(GenerateAttractor, AnOverflowingOrbitEndsAtItsLastFinitePoint) {
  FractalPreset doubling{};
  for (AffineMap& m : doubling.maps) m = {2.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f};
  RandomSource random;
  PointBuffer out;
  out.Allocate(200);
  GenerateFromWorkingPreset(doubling, 200, kVga, random, out);
  // The box is 1 to 2^127: all early points sit on its low edge, 2^125 at a
  // quarter, 2^126 in the middle.
  const std::pair<int, std::pair<int, int>> expected[] = {
      {1, {140, 420}},   {100, {140, 420}}, {124, {185, 375}}, {125, {230, 330}},
      {126, {320, 240}}, {127, {500, 60}},  {128, {500, 60}},  {200, {500, 60}}};
  for (const auto& [k, point] : expected) {
    EXPECT_EQ(std::make_pair(int{out[k].x}, int{out[k].y}), point) << k;
  }
  EXPECT_EQ(random.seed, SeedAfter(0, 200));
}

}  // namespace
}  // namespace qor::engine
