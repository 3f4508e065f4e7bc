// SPDX-License-Identifier: MIT
#include "platform/host/x11/keys.h"

// The publishing keysyms (dashes, quotation marks, ...) are only declared
// on request.
#define XK_PUBLISHING
#include <X11/keysym.h>

#include <iterator>

#include "platform/host/code_page_1252.h"

namespace qor::host::x11 {
namespace {

// Windows virtual-key codes used below.
enum : uint16_t {
  kVkBack = 0x08, kVkTab = 0x09, kVkClear = 0x0C, kVkReturn = 0x0D,
  kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkPause = 0x13, kVkCapital = 0x14,
  kVkEscape = 0x1B, kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
  kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
  kVkSelect = 0x29, kVkPrint = 0x2A, kVkExecute = 0x2B, kVkSnapshot = 0x2C,
  kVkInsert = 0x2D, kVkDelete = 0x2E, kVkHelp = 0x2F,
  kVkLWin = 0x5B, kVkRWin = 0x5C, kVkApps = 0x5D,
  // Keypad digits are counted up from kVkNumpad0, so 0 to 9 take 0x60 to 0x69, right below
  // kVkMultiply. The codes from kVkF1 on are filled the same way, up to 0x87 for F24.
  kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSeparator = 0x6C,
  kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkF1 = 0x70,
  kVkNumLock = 0x90, kVkScroll = 0x91,
  kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
  kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
  kVkOem6 = 0xDD, kVkOem7 = 0xDE, kVkOem8 = 0xDF, kVkOem102 = 0xE2,
};

// One row of the table below. Several keysyms may share a virtual key, but a keysym belongs in one
// row only, since the lookup stops at the first match.
struct KeyPair {
  unsigned long keysym;
  uint16_t vk;
};

// Holds what the ranges in KeysymToVirtualKey don't compute. Punctuation is listed by its
// unshifted keysym only: XK_semicolon gives kVkOem1, but XK_colon is in no row and would end as
// kVkOem8. XK_Print goes to kVkSnapshot because that is the Windows code of the Print Screen key.
constexpr KeyPair kVirtualKeys[] = {
    {XK_BackSpace, kVkBack}, {XK_Tab, kVkTab}, {XK_ISO_Left_Tab, kVkTab},
    {XK_Clear, kVkClear}, {XK_Return, kVkReturn}, {XK_KP_Enter, kVkReturn},
    {XK_Shift_L, kVkShift}, {XK_Shift_R, kVkShift},
    {XK_Control_L, kVkControl}, {XK_Control_R, kVkControl},
    {XK_Alt_L, kVkMenu}, {XK_Alt_R, kVkMenu}, {XK_Meta_L, kVkMenu}, {XK_Meta_R, kVkMenu},
    {XK_Pause, kVkPause}, {XK_Break, kVkPause}, {XK_Caps_Lock, kVkCapital},
    {XK_Escape, kVkEscape}, {XK_space, kVkSpace}, {XK_KP_Space, kVkSpace},
    {XK_Prior, kVkPrior}, {XK_Next, kVkNext}, {XK_End, kVkEnd}, {XK_Home, kVkHome},
    {XK_Left, kVkLeft}, {XK_Up, kVkUp}, {XK_Right, kVkRight}, {XK_Down, kVkDown},
    {XK_KP_Prior, kVkPrior}, {XK_KP_Next, kVkNext}, {XK_KP_End, kVkEnd},
    {XK_KP_Home, kVkHome}, {XK_KP_Left, kVkLeft}, {XK_KP_Up, kVkUp},
    {XK_KP_Right, kVkRight}, {XK_KP_Down, kVkDown}, {XK_KP_Begin, kVkClear},
    {XK_KP_Insert, kVkInsert}, {XK_KP_Delete, kVkDelete},
    {XK_Select, kVkSelect}, {XK_Print, kVkSnapshot}, {XK_Execute, kVkExecute},
    {XK_Insert, kVkInsert}, {XK_Delete, kVkDelete}, {XK_Help, kVkHelp},
    {XK_Super_L, kVkLWin}, {XK_Super_R, kVkRWin}, {XK_Menu, kVkApps},
    {XK_KP_Multiply, kVkMultiply}, {XK_KP_Add, kVkAdd}, {XK_KP_Separator, kVkSeparator},
    {XK_KP_Subtract, kVkSubtract}, {XK_KP_Decimal, kVkDecimal}, {XK_KP_Divide, kVkDivide},
    {XK_Num_Lock, kVkNumLock}, {XK_Scroll_Lock, kVkScroll},
    // The punctuation keys, named after where they sit on a US keyboard.
    {XK_semicolon, kVkOem1}, {XK_equal, kVkOemPlus}, {XK_comma, kVkOemComma},
    {XK_minus, kVkOemMinus}, {XK_period, kVkOemPeriod}, {XK_slash, kVkOem2},
    {XK_grave, kVkOem3}, {XK_bracketleft, kVkOem4}, {XK_backslash, kVkOem5},
    {XK_bracketright, kVkOem6}, {XK_apostrophe, kVkOem7}, {XK_less, kVkOem102},
};

// Legacy keysyms of characters that code page 1252 holds above 0x7F and
// Latin-1 does not; keyboards may send these rather than the Unicode form.
struct LegacyKeysym {
  // The X value, which in general can't be turned into the character by arithmetic: XK_OE is
  // 0x13BC, its character U+0152.
  unsigned long keysym;
  uint32_t codePoint;
};
constexpr LegacyKeysym kLegacyKeysyms[] = {
    {XK_EuroSign, 0x20AC}, {XK_Scaron, 0x0160}, {XK_scaron, 0x0161},
    {XK_Zcaron, 0x017D}, {XK_zcaron, 0x017E}, {XK_OE, 0x0152}, {XK_oe, 0x0153},
    {XK_Ydiaeresis, 0x0178}, {XK_singlelowquotemark, 0x201A},
    {XK_doublelowquotemark, 0x201E}, {XK_ellipsis, 0x2026}, {XK_dagger, 0x2020},
    {XK_doubledagger, 0x2021}, {XK_permille, 0x2030},
    {XK_leftsinglequotemark, 0x2018}, {XK_rightsinglequotemark, 0x2019},
    {XK_leftdoublequotemark, 0x201C}, {XK_rightdoublequotemark, 0x201D},
    {XK_enfilledcircbullet, 0x2022}, {XK_endash, 0x2013}, {XK_emdash, 0x2014},
    {XK_trademark, 0x2122},
};

// Keysyms 0x01000000 + U stand for the Unicode character U.
constexpr unsigned long kUnicodeKeysymBase = 0x01000000;

}  // namespace

// Ranges are tried first, then the table, then the fallback, so a row for a letter, digit or
// function key in the table would have no effect.
uint16_t KeysymToVirtualKey(unsigned long keysym) {
  // Windows codes for letters are the capital ASCII codes, hence the folding: XK_q is 0x71 and
  // gives 0x51. Passed through unchanged, 0x71 would mean F2.
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint16_t>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint16_t>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<uint16_t>('0' + (keysym - XK_0));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
    // Keypad 7 with NumLock on gives 0x60 + 7 = 0x67; with it off the key sends XK_KP_Home, which
    // the table handles.
    return static_cast<uint16_t>(kVkNumpad0 + (keysym - XK_KP_0));
  }
  if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<uint16_t>(kVkF1 + (keysym - XK_F1));
  for (const KeyPair& pair : kVirtualKeys) {
    if (pair.keysym == keysym) return pair.vk;
  }
  return kVkOem8;
}

// Works in two stages: the keysym becomes a Unicode code point, then that becomes a control
// character or a code page byte. A code point of 0 means the key types nothing, as for arrows.
uint8_t KeysymToCp1252(unsigned long keysym, bool control) {
  uint32_t codePoint = 0;
  switch (keysym) {
    // These four return at once, so `control` has no effect on them.
    case XK_BackSpace: return 0x08;
    case XK_Tab: case XK_ISO_Left_Tab: return 0x09;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    case XK_Escape: return 0x1B;
    case XK_KP_Space: codePoint = ' '; break;
    case XK_KP_Multiply: codePoint = '*'; break;
    case XK_KP_Add: codePoint = '+'; break;
    case XK_KP_Separator: codePoint = ','; break;
    case XK_KP_Subtract: codePoint = '-'; break;
    case XK_KP_Decimal: codePoint = '.'; break;
    case XK_KP_Divide: codePoint = '/'; break;
    case XK_KP_Equal: codePoint = '='; break;
    default:
      // Keypad keysyms lie outside the Latin-1 range, so their digits need their own mapping:
      // XK_KP_7 becomes '7'.
      if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        codePoint = static_cast<uint32_t>('0' + (keysym - XK_KP_0));
      } else if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        codePoint = static_cast<uint32_t>(keysym);  // Latin-1 keysyms are their characters
      } else if (keysym >= kUnicodeKeysymBase + 0x20 && keysym <= kUnicodeKeysymBase + 0x10FFFF) {
        // 0x010020AC becomes U+20AC, the same code point that XK_EuroSign gets from the legacy
        // table. The lower bound of 0x20 keeps the control characters below it out.
        codePoint = static_cast<uint32_t>(keysym - kUnicodeKeysymBase);
      } else {
        for (const LegacyKeysym& legacy : kLegacyKeysyms) {
          if (legacy.keysym == keysym) codePoint = legacy.codePoint;
        }
      }
  }
  if (control) {
    // Ctrl+A is 1 ... Ctrl+Z is 26, Ctrl+[ is 27 ... Ctrl+_ is 31.
    if (codePoint >= 'a' && codePoint <= 'z') return static_cast<uint8_t>(codePoint - 'a' + 1);
    // Capitals fall in this range too, so Ctrl+C gives 3 from 'C' (0x43 - 0x40) as from 'c'. '@'
    // gives 0, which reads as no character. Others, such as digits, go on unchanged.
    if (codePoint >= '@' && codePoint <= '_') return static_cast<uint8_t>(codePoint - '@');
  }
  // Only the Unicode form 0x0100007F can bring DEL this far, as the Latin-1 test stops at 0x7E.
  if (codePoint == 0x7F) return 0;
  return UnicodeToCp1252(codePoint);
}

}  // namespace qor::host::x11
