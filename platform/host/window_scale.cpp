// SPDX-License-Identifier: MIT
#include "platform/host/window_scale.h"

#include <errno.h>  // program_invocation_short_name

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qor::host {

int WindowScaleFromSetting(const char* value) {
  if (value == nullptr || value[0] < '1' || value[0] > '9' || value[1] != '\0') return 0;
  const int scale = value[0] - '0';
  return scale <= kMaxWindowScale ? scale : 0;
}

const char* ScaleSettingFromEnvironment() {
  const char* value = std::getenv("QORSCR_SCALE");
  if (value != nullptr && *value != '\0' && WindowScaleFromSetting(value) == 0) {
#ifdef _WIN32
    const char* program = "qorscr";
#else
    const char* program = program_invocation_short_name;
#endif
    // The value goes out as it is only when it is plain text.
    bool printable = true;
    for (const char* p = value; *p && printable; ++p) printable = *p >= ' ' && *p <= '~';
    std::fprintf(stderr,
                 "%s: QORSCR_SCALE takes a whole number from 1 to %d, not \"%s\"; the "
                 "screen's density decides the scale\n",
                 program, kMaxWindowScale, printable ? value : "...");
  }
  return value;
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
