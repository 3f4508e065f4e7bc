// SPDX-License-Identifier: MIT
#pragma once

namespace qor::engine {

// One affine map of the plane: (x, y) -> (a*x + b*y + e, c*x + d*y + f).
// The coefficients are single precision on purpose: the pictures are computed
// from exactly these values, and a double would give other points.
struct AffineMap {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;
  float e = 0.0f;
  float f = 0.0f;
};

// Four maps, numbered 1 to 4 in the text but held 0-based in `maps`. A preset
// with fewer maps fills the rest with all-zero maps, which still take part in
// the iteration (each one sends the point to the origin).
struct FractalPreset {
  static constexpr int kMapCount = 4;
  AffineMap maps[kMapCount];
};

}  // namespace qor::engine
