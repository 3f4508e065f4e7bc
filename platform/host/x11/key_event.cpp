// SPDX-License-Identifier: MIT
#include "platform/host/x11/key_event.h"

#include <X11/Xutil.h>

#include "platform/host/x11/keys.h"

namespace qor::host::x11 {
namespace {

// Turns an X key event into the layer's: the virtual key comes from the key's unmodified keysym,
// so Shift does not change it, while the character comes from the keysym typed with the modifiers
// applied. For keypad keys the typed keysym decides both.
bool IsKeypad(KeySym keysym) { return keysym >= 0xFF80 && keysym <= 0xFFBD; }

}  // namespace

uint8_t ModifiersFromState(unsigned int state) {
  uint8_t modifiers = 0;
  if (state & ShiftMask) modifiers |= kModShift;
  if (state & ControlMask) modifiers |= kModControl;
  if (state & Mod1Mask) modifiers |= kModAlt;
  return modifiers;
}

void TranslateKeyEvent(XKeyEvent& key, InputEvent& event) {
  event.kind = key.type == KeyPress ? EventKind::kKeyDown : EventKind::kKeyUp;
  event.modifiers = ModifiersFromState(key.state);
  event.x = key.x_root;
  event.y = key.y_root;

  char text[8];
  KeySym typed = NoSymbol;
  XLookupString(&key, text, sizeof text, &typed, nullptr);
  KeySym base = XLookupKeysym(&key, 0);
  // A key with nothing in its unmodified position still gets a virtual key from what it types.
  if (base == NoSymbol) base = typed;
  // Keypad keys change meaning with NumLock: take what the key types now.
  event.virtualKey = KeysymToVirtualKey(IsKeypad(typed) ? typed : base);
  event.character = 0;
  if (key.type == KeyPress) {
    event.character = KeysymToCp1252(typed, (key.state & ControlMask) != 0);
  }
  // Keycode 9 (Escape) gives 1 and keycode 96 (F12) gives 88.
  event.scanCode = key.keycode >= 9 && key.keycode <= 96 ? static_cast<uint16_t>(key.keycode - 8)
                                                         : 0;
}

}  // namespace qor::host::x11
