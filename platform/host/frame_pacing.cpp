// SPDX-License-Identifier: MIT
#include "platform/host/frame_pacing.h"

namespace qor::host {

int FramesPerSecondFromEnv(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultFramesPerSecond;
  int fps = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return kDefaultFramesPerSecond;
    fps = fps * 10 + (*p - '0');
    if (fps > 1000) return kDefaultFramesPerSecond;
  }
  return fps >= 1 ? fps : kDefaultFramesPerSecond;
}

uint64_t NextFrameMicros(uint64_t nowMicros, int framesPerSecond) {
  const uint64_t fps = static_cast<uint64_t>(framesPerSecond);
  // Frame index of `now`, then the start of the one after it. Exact in
  // integers, so 60 fps does not drift against the clock.
  const uint64_t frame = nowMicros * fps / 1000000u;
  return ((frame + 1) * 1000000u + fps - 1) / fps;
}

}  // namespace qor::host
