// SPDX-License-Identifier: MIT
// What GetPrivateProfileInt makes of the text of a value.
//
// As documented for Windows: the leading decimal digits count and whatever
// follows them is ignored ("55zz" reads as 55); a value that does not start
// with a number reads as 0. Windows documents a negative value as reading
// 0; here an optional sign may come first, so "-5" reads as 0xFFFB, which a
// caller taking the result as a signed 16-bit number sees as -5: a negative
// number written with WriteProfileLong reads back as itself. The result is
// 16 bits wide: a number outside -32768..65535 has no 16-bit form and reads
// as 0 (like any other text that is not a number) rather than wrapping
// around to some unrelated small value.
#include <cstdint>

#include "platform/kernel/profile_parse.h"

namespace qor::kernel {

UINT ProfileValueToUint(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
    negative = value[i] == '-';
    ++i;
  }
  int32_t magnitude = 0;
  bool anyDigit = false;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    anyDigit = true;
    // Stop growing past 16 bits; the exact size of a huge number is of no use.
    if (magnitude <= 65536) magnitude = magnitude * 10 + (value[i] - '0');
  }
  if (!anyDigit) return 0;
  if (negative) {
    if (magnitude > 32768) return 0;
    return static_cast<UINT>(static_cast<uint32_t>(-magnitude) & 0xFFFFu);
  }
  if (magnitude > 65535) return 0;
  return static_cast<UINT>(magnitude);
}

}  // namespace qor::kernel
