// SPDX-License-Identifier: MIT
// Frame pacing of the hosts that show a real display (X11, Win32): when
// the layer yields, the host sleeps until the display's next frame, so a
// morph moves at the frame rate and a resting picture costs almost nothing.
#pragma once

#include <cstdint>

namespace qor::host {

constexpr int kDefaultFramesPerSecond = 60;

// The frame rate from QORSCR_FPS: a whole number from 1 to 1000; the
// default of 60 when unset, empty or anything else.
int FramesPerSecondFromEnv(const char* value);

// Frames fall on a fixed grid from the host's start: frame k begins at
// k * 1000000 / fps microseconds. Returns the first frame start strictly
// after `nowMicros`; a loop that falls behind skips frames rather than
// running fast to catch up.
uint64_t NextFrameMicros(uint64_t nowMicros, int framesPerSecond);

}  // namespace qor::host
