// SPDX-License-Identifier: MIT
#include "platform/host/x11/window_scale.h"

#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host/window_scale.h"

namespace qor::host::x11 {

// Parses the string into a temporary database and accepts only a positive number; zero means no
// usable value, so the caller can fall through to the physical size.
double XftDpiOf(const char* resources) {
  if (resources == nullptr) return 0.0;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return 0.0;
  char* type = nullptr;
  XrmValue value{};
  double dpi = 0.0;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr &&
      type != nullptr && std::strcmp(type, "String") == 0) {
    char* end = nullptr;
    dpi = std::strtod(value.addr, &end);
    // The negated test also rejects NaN, which dpi <= 0.0 would let through; trailing text is
    // ignored, so "120x" gives 120.
    if (end == value.addr || !(dpi > 0.0)) dpi = 0.0;
  }
  // value.addr points into the database, so this must wait until the number is read.
  XrmDestroyDatabase(database);
  return dpi;
}

int DetectWindowScale(Display* display, int screen, const char* setting) {
  if (const int chosen = WindowScaleFromSetting(setting); chosen > 0) return chosen;
  if (const double dpi = XftDpiOf(XResourceManagerString(display)); dpi > 0.0) {
    return WindowScaleForDpi(dpi);
  }
  // A screen dense one way only is not scaled: the smaller density counts.
  const double across = DpiFromPhysicalSize(DisplayWidth(display, screen), DisplayWidthMM(display, screen));
  const double down = DpiFromPhysicalSize(DisplayHeight(display, screen), DisplayHeightMM(display, screen));
  // One unusable density is enough to leave the windows unscaled.
  if (across <= 0.0 || down <= 0.0) return 1;
  return WindowScaleForDpi(std::min(across, down));
}

}  // namespace qor::host::x11
