// SPDX-License-Identifier: MIT
#include "platform/host/window_scale.h"

#include <cmath>

namespace qor::host {

int WindowScaleFromSetting(const char* value) {
  if (value == nullptr || value[0] < '1' || value[0] > '9' || value[1] != '\0') return 0;
  const int scale = value[0] - '0';
  return scale <= kMaxWindowScale ? scale : 0;
}

int WindowScaleForDpi(double dpi) {
  if (!(dpi >= 192.0)) return 1;
  const int scale = static_cast<int>(std::floor(dpi / 96.0));
  return scale > kMaxWindowScale ? kMaxWindowScale : scale;
}

double DpiFromPhysicalSize(int pixels, int millimetres) {
  if (pixels <= 0 || millimetres <= 0) return 0.0;
  // A size reported as N mm is at least N - 0.5 mm.
  return pixels * 25.4 / (millimetres - 0.5 > 0.5 ? millimetres - 0.5 : 0.5);
}

}  // namespace qor::host
