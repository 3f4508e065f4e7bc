// SPDX-License-Identifier: MIT
#pragma once

#include "engine/affine_map.h"

namespace qor::engine {

// The 25 built-in iterated function systems, compiled in and never written.
// The generator copies a preset before it mutates anything, so every pick
// starts from these values.
struct PresetTable {
  static constexpr int kPresetCount = 25;

  // Preset number 1 to 25, by value. The number is not checked: the
  // generator forms it as Random(25) + 1.
  FractalPreset Preset(int number) const { return presets[number - 1]; }

  FractalPreset presets[kPresetCount];
};

// The one table of the program.
extern const PresetTable kPresetTable;

}  // namespace qor::engine
