// SPDX-License-Identifier: MIT
#include "platform/host/printable_text.h"

namespace qor::host {

// Builds the result in one pass over the input, so the backslashes it writes are never escaped
// again.
std::string PrintableText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, 0xE9 would be negative, count as below 0x20 and index kHex out of
    // range.
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\\': shown += "\\\\"; break;
      case '\t': shown += "\\t"; break;
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          shown += "\\x";
          shown += kHex[byte >> 4];
          shown += kHex[byte & 0xF];
        } else {
          shown += c;
        }
    }
  }
  return shown;
}

}  // namespace qor::host
