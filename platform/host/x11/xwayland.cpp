// SPDX-License-Identifier: MIT
#include "platform/host/x11/xwayland.h"

#if defined(QOR_HAVE_XRANDR)
#include <X11/extensions/Xrandr.h>
#endif

namespace qor::host::x11 {

// The stride counts pixels, not bytes, and right and bottom lie just outside the rectangle. The
// colour bits stay as they are: 0x00102030 becomes 0xFF102030, and a second pass changes nothing.
void MarkOpaque(uint32_t* pixels, int stride, const PixelRect& rect) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = rect.left; x < rect.right; ++x) row[x] |= 0xFF000000u;
  }
}

bool IsXWaylandOutputName(std::string_view name) {
  // Tests for a prefix: with position 0 as the limit, a match further along the name is not found.
  return name.rfind("XWAYLAND", 0) == 0;
}

bool RunsOnXWayland(Display* display) {
#if defined(QOR_HAVE_XRANDR)
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) return false;
  XRRScreenResources* resources =
      XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (resources == nullptr) return false;
  bool xwayland = false;
  // One matching output settles the answer, so the loop ends there, after that output's record is
  // freed.
  for (int i = 0; i < resources->noutput && !xwayland; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    if (output == nullptr) continue;
    xwayland = IsXWaylandOutputName(std::string_view(output->name, output->nameLen));
    XRRFreeOutputInfo(output);
  }
  XRRFreeScreenResources(resources);
  return xwayland;
#else
  (void)display;
  return false;
#endif
}

}  // namespace qor::host::x11
