// SPDX-License-Identifier: MIT
// Dialog base units: what a dialog unit is in pixels for a dialog's font,
// and the font a template's FONT statement asks for.
#pragma once

#include "platform/gdi/text.h"
#include "platform/wintypes.h"

namespace qor::user {

// Horizontal and vertical dialog base units of a font: the height is its
// tmHeight, the width the extent of "A".."Z" "a".."z" over 52, rounded.
// A dialog unit is a quarter of the first across and an eighth of the
// second down.
struct DialogBaseUnits {
  int x = 8;
  int y = 16;
};
DialogBaseUnits BaseUnitsOfFont(HFONT font);

// The LOGFONT of a dialog template's FONT statement: `pointSize` points at
// 96 dots an inch, bold, as the dialog manager of Windows 3.x made them.
LOGFONT DialogLogFont(int pointSize, const char* faceName);

}  // namespace qor::user
