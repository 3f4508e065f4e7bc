// SPDX-License-Identifier: MIT
// The keyboard of a Wayland seat as the layer's key events: the
// compositor's keymap and modifier state through xkbcommon, and the
// keysyms it gives through the same table as on X11 (the keysyms are the
// same numbers), so a key means the same virtual key and character on
// both.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/host.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace qor::host::wayland {

class Keyboard {
 public:
  Keyboard();
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The keymap in xkbcommon's text form, as the compositor sends it; false
  // (and the old keymap kept) when it does not compile.
  bool LoadKeymap(const char* text, size_t length);
  bool HasKeymap() const { return state_ != nullptr; }
  // The compositor's modifier state (wl_keyboard.modifiers).
  void UpdateModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);

  // A key of the seat (a Linux input key code) pressed or released, as
  // kind, virtualKey, character (presses only), modifiers and scanCode.
  // The virtual key comes from the keysym of the key's first level, so
  // letters give 'A'..'Z' whatever the shift state; keypad keys from the
  // keysym they give now, so NumLock decides between VK_NUMPAD7 and
  // VK_HOME, as on Windows. The scan code is the PC keyboard's, which the
  // Linux key codes follow up to F12; 0 beyond.
  void Translate(uint32_t key, bool pressed, InputEvent& event) const;
  // The layer's modifier bits now.
  uint8_t Modifiers() const;
  // Whether holding the key repeats it.
  bool Repeats(uint32_t key) const;

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

}  // namespace qor::host::wayland
