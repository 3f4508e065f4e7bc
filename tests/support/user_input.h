// SPDX-License-Identifier: MIT
// Input as a user gives it, pushed onto the screen of the run going on
// (TheScreen()) and taken by the program's next look at its queue.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace qor::testing {

// A key pressed and released on the keyboard, with the modifier keys of
// `modifiers` (host::kModShift ...) held.
void PressKey(uint16_t virtualKey, uint8_t character = 0, uint8_t modifiers = 0);

// The pointer moves to (x, y) on the screen, then the left button goes
// down there and comes up at (upX, upY).
void Drag(int x, int y, int upX, int upY);
inline void Click(int x, int y) { Drag(x, y, x, y); }

// The mouse wheel turned with the pointer at (x, y): `notches` away from
// the user (up), or towards the user when negative.
void TurnWheel(int x, int y, int notches);

// The centre of a window on the screen.
POINT CentreOf(HWND hwnd);

}  // namespace qor::testing
