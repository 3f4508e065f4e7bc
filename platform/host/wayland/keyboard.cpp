// SPDX-License-Identifier: MIT
#include "platform/host/wayland/keyboard.h"

#include <xkbcommon/xkbcommon.h>

#include <string>

#include "platform/host/x11/keys.h"

namespace qor::host::wayland {
namespace {

// Linux key codes are X key codes less 8, the offset xkbcommon keeps.
constexpr uint32_t kKeycodeOffset = 8;
// KEY_ESC (1) to KEY_F12 (88) are the PC keyboard's scan codes.
constexpr uint32_t kLastPcScanCode = 88;

// The range holds the keypad's digits and its navigation keysyms alike, so a keypad key is
// recognised with NumLock on or off.
bool IsKeypad(xkb_keysym_t keysym) {
  return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal;
}

}  // namespace

// The context may come out null; LoadKeymap then refuses every keymap, and the other methods work
// without one.
Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  // A keymap it cannot read is the compositor's fault, not the user's: the
  // program says nothing of it.
  if (context_ != nullptr) xkb_context_set_log_level(context_, XKB_LOG_LEVEL_CRITICAL);
}

Keyboard::~Keyboard() {
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (context_ != nullptr) xkb_context_unref(context_);
}

bool Keyboard::LoadKeymap(const char* text, size_t length) {
  if (context_ == nullptr || text == nullptr) return false;
  // The compositor's text may end with its terminating zero.
  while (length > 0 && text[length - 1] == '\0') --length;
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, text, length,
                                                  XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return false;
  // The new keymap and state are both made before the old pair is let go, so a failure at either
  // step leaves the keyboard working as before. The new state starts with no modifiers held until
  // the next UpdateModifiers.
  xkb_state* state = xkb_state_new(keymap);
  if (state == nullptr) {
    xkb_keymap_unref(keymap);
    return false;
  }
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
  return true;
}

void Keyboard::UpdateModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                               uint32_t group) {
  // The compositor sends one effective group, which goes in as the locked layout; the depressed
  // and latched layouts stay 0.
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

uint8_t Keyboard::Modifiers() const {
  if (state_ == nullptr) return 0;
  const auto active = [&](const char* name) {
    // xkbcommon answers -1 for a modifier name the keymap lacks, which counts as not held.
    return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  uint8_t modifiers = 0;
  if (active(XKB_MOD_NAME_SHIFT)) modifiers |= kModShift;
  if (active(XKB_MOD_NAME_CTRL)) modifiers |= kModControl;
  if (active(XKB_MOD_NAME_ALT)) modifiers |= kModAlt;
  return modifiers;
}

bool Keyboard::Repeats(uint32_t key) const {
  return keymap_ != nullptr && xkb_keymap_key_repeats(keymap_, key + kKeycodeOffset) != 0;
}

void Keyboard::Translate(uint32_t key, bool pressed, InputEvent& event) const {
  event.kind = pressed ? EventKind::kKeyDown : EventKind::kKeyUp;
  event.modifiers = Modifiers();
  // KEY_ESC, 1, gives scan code 1; the keypad's Enter, 96, lies past the limit and gives 0.
  event.scanCode = key >= 1 && key <= kLastPcScanCode ? static_cast<uint16_t>(key) : 0;
  event.character = 0;
  // The fields are filled before the state is checked, so without a keymap the event still carries
  // defined values and its scan code.
  event.virtualKey = x11::KeysymToVirtualKey(XKB_KEY_NoSymbol);
  if (state_ == nullptr) return;
  const xkb_keycode_t code = key + kKeycodeOffset;
  const xkb_keysym_t typed = xkb_state_key_get_one_sym(state_, code);
  // Shift and the key for "a" type "A" while level 0 gives "a"; Shift and "1" may type "!" while
  // the base stays "1". Where the key has no layout or no keysym at level 0, the typed keysym
  // stands in.
  xkb_keysym_t base = typed;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
  const xkb_keysym_t* syms = nullptr;
  if (layout != XKB_LAYOUT_INVALID &&
      xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms) >= 1) {
    base = syms[0];
  }
  // Level 0 of a keypad key commonly ignores NumLock, so the typed keysym is used there: KP_7 or
  // KP_Home for the same key.
  event.virtualKey = x11::KeysymToVirtualKey(IsKeypad(typed) ? typed : base);
  if (pressed) event.character = x11::KeysymToCp1252(typed, (event.modifiers & kModControl) != 0);
}

}  // namespace qor::host::wayland
