// SPDX-License-Identifier: MIT
// A key press or release of the X server as the layer's input event.
#pragma once

#include <X11/Xlib.h>

#include "platform/host/host.h"

namespace qor::host::x11 {

// Fills kind, virtualKey, character (presses only), modifiers and scanCode.
// The scan code is the PC keyboard's for the keys where the server's
// keycodes follow it (keycode - 8 up to F12, as Linux keycodes do), else 0.
void TranslateKeyEvent(XKeyEvent& key, InputEvent& event);

// The layer's modifier bits from an X event state.
uint8_t ModifiersFromState(unsigned int state);

}  // namespace qor::host::x11
