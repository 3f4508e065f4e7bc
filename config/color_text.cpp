// SPDX-License-Identifier: MIT
#include "config/color_text.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace qor::config {
namespace {

// Lower case, word separators dropped, "gray" read as "grey".
std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Runs after the folding, so "Light_GRAY" has become "lightgray" here and ends as "lightgrey".
  const size_t gray = folded.find("gray");
  if (gray != std::string::npos) folded.replace(gray, 4, "grey");
  return folded;
}

// Value of one to `most` hex digits in either case. Callers pass at most 8, so the shift below
// never pushes a digit out of the 32 bits.
std::optional<uint32_t> HexDigits(std::string_view digits, size_t most) {
  if (digits.empty() || digits.size() > most) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    // The cast keeps a character above 127 from reaching the ctype functions as a negative number,
    // which is undefined for them.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace

// In ColorTable's order.
const char* const kColorNames[16] = {
    "white",     "black",        "light-grey",  "dark-grey",
    "cyan",      "magenta",      "yellow",      "red",
    "green",     "blue",         "dark-blue",   "dark-cyan",
    "dark-magenta", "dark-yellow", "dark-red",  "dark-green",
};

std::optional<int> ColorIndexFromName(std::string_view name) {
  const std::string wanted = Folded(name);
  // A name of separators alone, such as "--", also folds to nothing.
  if (wanted.empty()) return std::nullopt;
  for (int i = 0; i < 16; ++i) {
    // The table's names are folded too, so their hyphens need no match in the input.
    if (Folded(kColorNames[i]) == wanted) return i;
  }
  return std::nullopt;
}

std::optional<COLORREF> ColorFromHex(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return HexDigits(text.substr(2), 8);
  }
  if (text.size() == 7 && text[0] == '#') {
    const std::optional<uint32_t> rgb = HexDigits(text.substr(1), 6);
    if (!rgb) return std::nullopt;
    // "#FF8000" gives red 0xFF, green 0x80 and blue 0, returned as 0x000080FF.
    const uint32_t red = *rgb >> 16, green = (*rgb >> 8) & 0xFF, blue = *rgb & 0xFF;
    return (blue << 16) | (green << 8) | red;
  }
  return std::nullopt;
}

}  // namespace qor::config
