// SPDX-License-Identifier: MIT
// Colours as people write them outside the setup dialog: the names of the
// sixteen standard colours, 0x hex in the profile's own order 0x00BBGGRR,
// and #RRGGBB as web pages and colour pickers write it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/wintypes.h"

namespace qor::config {

// The names of ColorTable's entries, in its order: "white", "black",
// "light-grey", ... "dark-green".
extern const char* const kColorNames[16];

// The ColorTable index of a colour name in any case, with its words joined
// by '-', '_', a blank or nothing ("dark-blue", "Dark Blue", "darkblue"),
// and "gray" for "grey"; empty for anything else.
std::optional<int> ColorIndexFromName(std::string_view name);

// "0x" (or "0X") and one to eight hex digits: the number as it is,
// 0x00BBGGRR. "#" and exactly six hex digits: red, green and blue, turned
// into 0x00BBGGRR. Empty for anything else.
std::optional<COLORREF> ColorFromHex(std::string_view text);

}  // namespace qor::config
