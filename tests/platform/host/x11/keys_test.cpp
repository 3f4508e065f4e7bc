// SPDX-License-Identifier: MIT
// Keysyms to virtual keys and to code page 1252, as the X11 host hands key
// presses to the layer.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "platform/host/code_page_1252.h"
#include "platform/host/x11/keys.h"

namespace qor::host::x11 {
namespace {

struct VirtualKeyCase {
  unsigned long keysym;
  uint16_t vk;
};

TEST(X11Keys, VirtualKeysFollowWindowsCodes) {
  const VirtualKeyCase cases[] = {
      {XK_a, 'A'}, {XK_Z, 'Z'}, {XK_0, '0'}, {XK_9, '9'},
      {XK_Return, 0x0D}, {XK_KP_Enter, 0x0D}, {XK_Escape, 0x1B}, {XK_BackSpace, 0x08},
      {XK_Tab, 0x09}, {XK_space, 0x20}, {XK_Shift_R, 0x10}, {XK_Control_L, 0x11},
      {XK_Alt_L, 0x12}, {XK_Left, 0x25}, {XK_Down, 0x28}, {XK_Prior, 0x21},
      {XK_Insert, 0x2D}, {XK_Delete, 0x2E}, {XK_F1, 0x70}, {XK_F12, 0x7B},
      {XK_KP_7, 0x67}, {XK_KP_Home, 0x24}, {XK_KP_Add, 0x6B}, {XK_Print, 0x2C},
      {XK_semicolon, 0xBA}, {XK_minus, 0xBD}, {XK_apostrophe, 0xDE},
      // No Windows counterpart: still a key, so it still wakes the saver.
      {XK_adiaeresis, 0xDF}, {XK_F35, 0xDF}, {XK_ISO_Level3_Shift, 0xDF},
  };
  for (const VirtualKeyCase& c : cases) {
    EXPECT_EQ(KeysymToVirtualKey(c.keysym), c.vk) << "keysym 0x" << std::hex << c.keysym;
  }
}

struct CharacterCase {
  unsigned long keysym;
  bool control;
  uint8_t character;
};

TEST(X11Keys, CharactersAreCodePage1252) {
  const CharacterCase cases[] = {
      {XK_a, false, 'a'}, {XK_A, false, 'A'}, {XK_exclam, false, '!'},
      {XK_KP_5, false, '5'}, {XK_KP_Divide, false, '/'},
      {XK_Return, false, 0x0D}, {XK_BackSpace, false, 0x08}, {XK_Escape, false, 0x1B},
      {XK_adiaeresis, false, 0xE4}, {XK_ssharp, false, 0xDF}, {XK_nobreakspace, false, 0xA0},
      {XK_EuroSign, false, 0x80}, {0x10020AC, false, 0x80},  // legacy and Unicode euro
      {0x1002014, false, 0x97}, {XK_OE, false, 0x8C},
      {XK_a, true, 0x01}, {XK_Z, true, 0x1A}, {XK_bracketleft, true, 0x1B},
      // No character: function keys, Delete, and what 1252 cannot hold.
      {XK_F1, false, 0}, {XK_Delete, false, 0}, {XK_Left, false, 0}, {0x1000416, false, 0},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(KeysymToCp1252(c.keysym, c.control), c.character)
        << "keysym 0x" << std::hex << c.keysym << " control " << c.control;
  }
}

TEST(X11Keys, UnicodeToCp1252CoversTheWholeUpperHalf) {
  EXPECT_EQ(UnicodeToCp1252(0x201A), 0x82);
  EXPECT_EQ(UnicodeToCp1252(0x0178), 0x9F);
  EXPECT_EQ(UnicodeToCp1252(0x00FF), 0xFF);
  // The C1 controls are not characters of the code page.
  EXPECT_EQ(UnicodeToCp1252(0x0081), 0);
  EXPECT_EQ(UnicodeToCp1252(0x0100), 0);
}

}  // namespace
}  // namespace qor::host::x11
