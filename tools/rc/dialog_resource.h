// SPDX-License-Identifier: MIT
// A dialog as a DIALOG statement describes it, and its resource in the
// 16-bit format that Windows 3.x resource compilers write: the template
// header (style, number of controls, position and size in dialog units,
// menu, class, caption, and the font when the style has DS_SETFONT), then
// one item per control (position, size, id, style, class, text, and the
// count of its extra bytes, always 0 here). Numbers are little-endian,
// texts zero-terminated bytes of the Windows ANSI code page; an ordinal is
// byte 0xFF and a 16-bit number, a predefined class one byte from 0x80.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/script_reader.h"

namespace qor::rc {

struct DialogControl {
  uint16_t x = 0, y = 0, cx = 0, cy = 0;  // signed in dialog units, stored as words
  uint16_t id = 0;
  uint32_t style = 0;
  std::string className;  // "button", "edit", ... or any class by name
  NameOrOrdinal text;
};

struct DialogResource {
  uint32_t style = 0;
  uint16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  std::string className;  // empty: the dialog class
  std::string caption;
  uint16_t pointSize = 0;  // with faceName, written when style has DS_SETFONT
  std::string faceName;
  std::vector<DialogControl> controls;  // at most 255: the count is one byte
};

// The resource bytes of `dialog`.
std::vector<uint8_t> DialogTemplateBytes(const DialogResource& dialog);

}  // namespace qor::rc
