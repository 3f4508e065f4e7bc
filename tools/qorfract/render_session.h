// SPDX-License-Identifier: MIT
// `qorfract render`: the real saver on a headless screen, recorded to files.
//
// The run is the saver itself, in saver mode, with the same FractalWindow,
// its settings from CONTROL.INI and the platform's message loop on a
// headless host whose clock moves one frame (1/60 s) at every empty turn of
// the loop. Nothing is drawn differently for the recording: each frame of the
// virtual clock, the composed screen is what the saver has drawn so far.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace qor::tools {

struct RenderRequest {
  enum class Length {
    kFirstMorph,  // until the first morph has ended
    kTime,        // `timeMs` of virtual time
    kFrames,      // `frames` frames of 1/60 s
  };

  // seed <- S instead of the clock; without it the real time of day seeds
  // the run (the headless screen's own clock is virtual).
  std::optional<uint32_t> seed;
  qor::host::ScreenInfo screen;  // 640x480, aspect 1:1 unless given
  Length length = Length::kFirstMorph;
  uint32_t timeMs = 0;
  int32_t frames = 0;
  std::string gifPath;  // every frame, when not empty
  std::string pngPath;  // the last frame, when not empty
  bool progress = false;  // a progress bar on standard error (see ProgressBar)
};

struct RenderOutcome {
  int framesRecorded = 0;
  uint64_t virtualMicros = 0;    // the clock when the run stopped
  // 0x00RRGGBB, rows packed; left empty by a run that records a GIF and
  // writes no PNG.
  std::vector<uint32_t> lastScreen;
  int width = 0;
  int height = 0;
};

// Runs the saver as the request says and writes the files it names. Returns
// the exit status for the command: 0 when all went well, 1 with `error` set
// when the saver ended on its own (for example its out-of-memory message) or a
// file could not be written.
int RunRender(const RenderRequest& request, RenderOutcome* outcome, std::string* error);

}  // namespace qor::tools
