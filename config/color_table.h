// SPDX-License-Identifier: MIT
// The 16 standard drawing colours, 0x00BBGGRR: the saver's random colour
// picks one of them, the setup dialog's colour list shows them in this order.
#pragma once

#include "platform/wintypes.h"

namespace qor::config {

inline constexpr COLORREF ColorTable[16] = {
    0x00FFFFFF,  //  0 white
    0x00000000,  //  1 black, the only dark entry
    0x00C0C0C0,  //  2 light grey
    0x00808080,  //  3 dark grey
    0x00FFFF00,  //  4 cyan
    0x00FF00FF,  //  5 magenta
    0x0000FFFF,  //  6 yellow
    0x000000FF,  //  7 red
    0x0000FF00,  //  8 green
    0x00FF0000,  //  9 blue
    0x00800000,  // 10 dark blue
    0x00808000,  // 11 dark cyan
    0x00800080,  // 12 dark magenta
    0x00008080,  // 13 dark yellow
    0x00000080,  // 14 dark red
    0x00008000,  // 15 dark green
};

}  // namespace qor::config
