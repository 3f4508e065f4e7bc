// SPDX-License-Identifier: MIT
#include "tests/support/shown_window.h"

#include <cstring>

namespace qor::testing {

bool TopLevelShown(Display* display, const char* title, XWindowAttributes& found) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  bool shown = false;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !shown; ++i) {
      char* name = nullptr;
      if (XFetchName(display, children[i], &name) && name != nullptr) {
        shown = std::strcmp(name, title) == 0 &&
                XGetWindowAttributes(display, children[i], &found) &&
                found.map_state == IsViewable;
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  return shown;
}

}  // namespace qor::testing
