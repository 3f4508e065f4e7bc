#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/extended_precision.h"

namespace qor::engine {

// The integer the floating-point unit stores for a value it cannot convert
// (NaN, or outside the 32-bit range) when the invalid-operation exception is
// masked: the "integer indefinite", 0x80000000.
inline constexpr int32_t kRoundIndefinite = std::numeric_limits<int32_t>::min();

// Round: extended real to signed 32-bit integer, to nearest, ties to even,
// in the default rounding mode (lrintl). A value that has no 32-bit result
// gives kRoundIndefinite instead of undefined behaviour.
inline int32_t Round(long double z) {
  // Round-to-nearest keeps z in range exactly when -2^31 - 0.5 <= z <
  // 2^31 - 0.5; both bounds are exact in extended precision. NaN fails both.
  if (!(z >= -2147483648.5L && z < 2147483647.5L)) return kRoundIndefinite;
  return static_cast<int32_t>(std::lrintl(z));
}

}  // namespace qor::engine
