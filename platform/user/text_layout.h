// SPDX-License-Identifier: MIT
// How DrawText lays a text out: prefix characters, line breaks at carriage
// returns and line feeds, word wrapping at the rectangle's width and tab
// expansion. Pure: the caller supplies the advance of each character, so
// the layout can be tested without a font and drawn with any.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace qor::user {

struct TextLine {
  std::string text;         // the characters to draw, prefixes removed
  std::vector<int> x;       // pen position of each character from the line's start
  std::vector<int> underlined;  // indices into `text` of mnemonic characters
  int width = 0;            // pixels from the line's start to the end of its last character
};

using AdvanceFunction = std::function<int(uint8_t)>;

// Lays out `count` bytes of `text` (all up to the terminating zero when
// count is negative) with DrawText's `format` flags. `rectWidth` matters only
// with DT_WORDBREAK; `tabWidth` only with DT_EXPANDTABS.
std::vector<TextLine> LayoutText(const char* text, int count, UINT format, int rectWidth,
                                 const AdvanceFunction& advance, int tabWidth);

}  // namespace qor::user
