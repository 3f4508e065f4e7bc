// SPDX-License-Identifier: MIT
#include "tests/support/shown_window.h"

#include <cstring>

namespace qor::testing {
namespace {

// The first child of `parent` named `title` that is viewable, or 0; with
// `deep`, the children's own children are looked through as well, each
// child's tree before the next child.
Window ShownNamed(Display* display, Window parent, const char* title, bool deep,
                  Window* holder) {
  Window root = 0, above = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &above, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (std::strcmp(name, title) == 0 && XGetWindowAttributes(display, children[i], &a) &&
          a.map_state == IsViewable) {
        found = children[i];
        if (holder != nullptr) *holder = parent;
      }
      XFree(name);
    }
    if (found == 0 && deep) found = ShownNamed(display, children[i], title, true, holder);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

Window TopLevelNamed(Display* display, const char* title) {
  return ShownNamed(display, DefaultRootWindow(display), title, false, nullptr);
}

bool TopLevelShown(Display* display, const char* title, XWindowAttributes& found) {
  const Window window = TopLevelNamed(display, title);
  return window != 0 && XGetWindowAttributes(display, window, &found) &&
         found.map_state == IsViewable;
}

Window ShownWindowBelow(Display* display, Window under, const char* title, Window* holder) {
  return ShownNamed(display, under, title, true, holder);
}

}  // namespace qor::testing
