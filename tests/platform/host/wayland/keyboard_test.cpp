// SPDX-License-Identifier: MIT
// Keys of a Wayland seat as the layer's key events: keymaps that xkbcommon
// compiles from the system's layouts, as a compositor sends them, and the
// modifier state as a compositor reports it after the keys that set it.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/wayland/keyboard.h"

namespace qor::host::wayland {
namespace {

// A layout as the compositor would have it: its keymap text for the
// Keyboard, and a state of our own that follows held keys, for the
// modifier masks the compositor would send.
class Layout {
 public:
  explicit Layout(const char* name) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", name, "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_ == nullptr) return;
    state_ = xkb_state_new(keymap_);
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    text_ = text;
    free(text);
  }
  ~Layout() {
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  bool Compiled() const { return state_ != nullptr; }
  const std::string& Text() const { return text_; }

  // Holds or lets go of `key`, and tells `keyboard` the modifiers now.
  void Hold(uint32_t key, bool down, Keyboard& keyboard) {
    xkb_state_update_key(state_, key + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    keyboard.UpdateModifiers(xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                             xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                             xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                             xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::string text_;
};

struct KeyCase {
  const char* layout;
  std::vector<uint32_t> held;  // pressed first, in order (a lock key: pressed and let go)
  uint32_t key;
  uint16_t virtualKey;
  uint8_t character;
  uint8_t modifiers;
  uint16_t scanCode;
};

TEST(WaylandKeyboard, KeysGiveTheVirtualKeysAndCharactersOfX11) {
  const KeyCase cases[] = {
      {"us", {}, KEY_A, 'A', 'a', 0, KEY_A},
      {"us", {KEY_LEFTSHIFT}, KEY_A, 'A', 'A', kModShift, KEY_A},
      {"us", {KEY_LEFTCTRL}, KEY_A, 'A', 0x01, kModControl, KEY_A},
      {"us", {KEY_LEFTALT}, KEY_F4, 0x73, 0, kModAlt, KEY_F4},
      {"us", {KEY_RIGHTSHIFT}, KEY_1, '1', '!', kModShift, KEY_1},
      {"us", {}, KEY_ENTER, 0x0D, 0x0D, 0, KEY_ENTER},
      {"us", {}, KEY_KPENTER, 0x0D, 0x0D, 0, 0},
      {"us", {}, KEY_ESC, 0x1B, 0x1B, 0, KEY_ESC},
      {"us", {}, KEY_BACKSPACE, 0x08, 0x08, 0, KEY_BACKSPACE},
      {"us", {}, KEY_F1, 0x70, 0, 0, KEY_F1},
      {"us", {}, KEY_F12, 0x7B, 0, 0, KEY_F12},
      // Beyond the PC keyboard's scan codes; a key without a Windows
      // counterpart (F13 is XF86Tools in this keymap) still a key.
      {"us", {}, KEY_RIGHT, 0x27, 0, 0, 0},
      {"us", {}, KEY_F13, 0xDF, 0, 0, 0},
      // The keypad by NumLock, as on Windows.
      {"us", {}, KEY_KP7, 0x24, 0, 0, KEY_KP7},
      {"us", {KEY_NUMLOCK}, KEY_KP7, 0x67, '7', 0, KEY_KP7},
      {"us", {}, KEY_SEMICOLON, 0xBA, ';', 0, KEY_SEMICOLON},
      {"us", {}, KEY_RIGHTALT, 0x12, 0, 0, 0},
      // A German keyboard: its own letters, AltGr as no Alt at all.
      {"de", {}, KEY_SEMICOLON, 0xDF, 0xF6, 0, KEY_SEMICOLON},
      {"de", {}, KEY_Y, 'Z', 'z', 0, KEY_Y},
      {"de", {}, KEY_RIGHTALT, 0xDF, 0, 0, 0},
      {"de", {KEY_RIGHTALT}, KEY_Q, 'Q', '@', 0, KEY_Q},
      {"de", {KEY_RIGHTALT}, KEY_E, 'E', 0x80, 0, KEY_E},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " key " + std::to_string(c.key));
    Layout layout(c.layout);
    if (!layout.Compiled()) GTEST_SKIP() << "xkbcommon has no layout " << c.layout;
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.LoadKeymap(layout.Text().c_str(), layout.Text().size() + 1));
    for (const uint32_t held : c.held) {
      layout.Hold(held, true, keyboard);
      if (held == KEY_NUMLOCK) layout.Hold(held, false, keyboard);
    }
    InputEvent down;
    keyboard.Translate(c.key, true, down);
    EXPECT_EQ(down.kind, EventKind::kKeyDown);
    EXPECT_EQ(down.virtualKey, c.virtualKey);
    EXPECT_EQ(down.character, c.character);
    EXPECT_EQ(down.modifiers, c.modifiers);
    EXPECT_EQ(down.scanCode, c.scanCode);
    // A release types nothing.
    InputEvent up;
    keyboard.Translate(c.key, false, up);
    EXPECT_EQ(up.kind, EventKind::kKeyUp);
    EXPECT_EQ(up.virtualKey, c.virtualKey);
    EXPECT_EQ(up.character, 0);
  }
}

TEST(WaylandKeyboard, AKeymapThatDoesNotCompileKeepsTheOneBefore) {
  Layout layout("us");
  if (!layout.Compiled()) GTEST_SKIP() << "xkbcommon has no layout us";
  Keyboard keyboard;
  EXPECT_FALSE(keyboard.HasKeymap());
  const std::string garbage = "xkb_keymap { nonsense";
  EXPECT_FALSE(keyboard.LoadKeymap(garbage.c_str(), garbage.size()));
  EXPECT_FALSE(keyboard.HasKeymap());
  ASSERT_TRUE(keyboard.LoadKeymap(layout.Text().c_str(), layout.Text().size()));
  EXPECT_FALSE(keyboard.LoadKeymap(garbage.c_str(), garbage.size()));
  InputEvent event;
  keyboard.Translate(KEY_B, true, event);
  EXPECT_EQ(event.virtualKey, 'B');
  EXPECT_EQ(event.character, 'b');
  EXPECT_TRUE(keyboard.Repeats(KEY_B));
  EXPECT_FALSE(keyboard.Repeats(KEY_LEFTSHIFT));
}

}  // namespace
}  // namespace qor::host::wayland
