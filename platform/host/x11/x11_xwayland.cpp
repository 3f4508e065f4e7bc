/*
 * Tells whether an X server is XWayland by walking its RandR outputs until one has a matching
 * name; without RandR the answer is false.
 */
#include "platform/host/x11/x11_xwayland.h"

#if defined(QOR_HAVE_XRANDR)
#include <X11/extensions/Xrandr.h>
#endif

namespace qor::host::x11 {

bool IsXWaylandOutputName(std::string_view name) {
  // Searching backwards from position 0 can match only at the start: "XWAYLAND0" passes,
  // "DP-XWAYLAND" does not.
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
  for (int i = 0; i < resources->noutput && !xwayland; ++i) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
    // An output that cannot be read is skipped; the others still count.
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
