// SPDX-License-Identifier: MIT
#include "platform/host/x11/pixel_shape.h"

#include <cstdint>

namespace qor::host::x11 {

PixelAspect AspectFromPhysicalSize(int widthPixels, int heightPixels, int widthMm, int heightMm) {
  // X reports all four as 16-bit numbers; anything else is not a real screen.
  constexpr int kMax = 0xFFFF;
  if (widthPixels <= 0 || heightPixels <= 0 || widthMm <= 0 || heightMm <= 0) return {};
  if (widthPixels > kMax || heightPixels > kMax || widthMm > kMax || heightMm > kMax) return {};
  // Pixel width / pixel height = (widthMm / widthPixels) / (heightMm / heightPixels)
  //                            = wide / tall, in integers.
  const int64_t wide = static_cast<int64_t>(widthMm) * heightPixels;
  const int64_t tall = static_cast<int64_t>(heightMm) * widthPixels;
  const int64_t larger = wide > tall ? wide : tall;
  const int64_t smaller = wide > tall ? tall : wide;
  // Square unless the larger side exceeds the smaller by more than 10%.
  if ((larger - smaller) * 10 <= smaller) return {};
  // The smaller side in hundredths of the larger, rounded half up; at least 1.
  int64_t share = (200 * smaller + larger) / (2 * larger);
  if (share < 1) share = 1;
  PixelAspect aspect;
  if (wide > tall) {
    aspect.aspectX = 100;
    aspect.aspectY = static_cast<int>(share);
  } else {
    aspect.aspectX = static_cast<int>(share);
    aspect.aspectY = 100;
  }
  return aspect;
}

}  // namespace qor::host::x11
