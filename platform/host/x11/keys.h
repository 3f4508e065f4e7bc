// SPDX-License-Identifier: MIT
// Keyboard translation: X keysyms to Windows virtual-key codes and to
// characters of the Windows ANSI code page (1252).
#pragma once

#include <cstdint>

namespace qor::host::x11 {

// The virtual key of a key, from the keysym that the key gives without
// modifiers (letters give 'A'..'Z' whatever the shift state). Keypad keys
// are looked up with the keysym they give in the current NumLock state, so
// keypad 7 is VK_NUMPAD7 or VK_HOME as on Windows. A key without a Windows
// counterpart gives VK_OEM_8 rather than nothing, so that every key still
// wakes the saver. AltGr is one of those: taken for Alt, it would turn the
// characters typed with it into system keys.
uint16_t KeysymToVirtualKey(unsigned long keysym);

// The character a keysym types, in code page 1252; 0 when it types none or
// has no place in that code page. `control` held turns letters and
// @ [ \ ] ^ _ into the control characters 1 to 31, as Windows does.
uint8_t KeysymToCp1252(unsigned long keysym, bool control);

}  // namespace qor::host::x11
