// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/extended_precision.h"

namespace qor::engine {

// The integer the floating-point unit stores for a value it cannot convert
// (NaN, or outside the 32-bit range) when the invalid-operation exception is
// masked: the "integer indefinite", 0x80000000.
inline constexpr int32_t kRoundIndefinite = std::numeric_limits<int32_t>::min();

// Round: extended real to signed 32-bit integer, to nearest, ties to even,
// as the floating-point unit rounds in its default mode. A value that has no
// 32-bit result gives kRoundIndefinite instead of undefined behaviour.
//
// It runs twice per point of every picture, so it avoids both the library
// call of lrintl and the control-word switch of a plain conversion: adding
// 1.5 * 2^63 moves the binary point to the end of the 64-bit significand,
// so the addition itself rounds z to an integer in the current rounding
// mode, and the low 32 bits of the significand are that integer in two's
// complement.
static_assert(std::endian::native == std::endian::little,
              "Round reads the significand from the first bytes of a long double");

inline int32_t Round(long double z) {
  // Round-to-nearest keeps z in range exactly when -2^31 - 0.5 <= z <
  // 2^31 - 0.5; both bounds are exact in extended precision. NaN fails both.
  if (!(z >= -2147483648.5L && z < 2147483647.5L)) return kRoundIndefinite;
  const long double shifted = z + 0x1.8p63L;
  uint64_t significand;  // the first 8 bytes of the x87 format
  std::memcpy(&significand, &shifted, sizeof significand);
  return static_cast<int32_t>(static_cast<uint32_t>(significand));
}

}  // namespace qor::engine
