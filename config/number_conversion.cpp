// SPDX-License-Identifier: MIT
#include "config/number_conversion.h"

#include <cstdint>

namespace qor::config {
namespace {

// Turns number text into a 32-bit pattern in one pass over spaces, sign, optional "$" and digits.
// Both branches collect the pattern unsigned, and the sign is applied last.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<LONG> ConvertNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A lone sign or "$" is not a number a user meant; it does not convert.
  uint32_t pattern = 0;
  if (i < text.size() && text[i] == '$') {
    ++i;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      int digit = HexDigitValue(text[i]);
      // A digit already in the top four bits would be shifted out: "$100000000" fails at its ninth
      // digit, while leading zeros cost nothing.
      if (digit < 0 || (pattern >> 28) != 0) return std::nullopt;
      pattern = (pattern << 4) | static_cast<uint32_t>(digit);
    }
  } else {
    if (i == text.size()) return std::nullopt;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
      // Testing after every digit keeps the next multiplication far inside 64 bits, however long
      // the text.
      if (magnitude >= (uint64_t{1} << 31)) return std::nullopt;
    }
    pattern = static_cast<uint32_t>(magnitude);
  }
  // Unsigned subtraction wraps: 5 becomes 0xFFFFFFFB, which is -5 as a LONG.
  if (negative) pattern = 0u - pattern;
  return static_cast<LONG>(pattern);
}

}  // namespace qor::config
