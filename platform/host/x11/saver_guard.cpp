// SPDX-License-Identifier: MIT
// The saver's window against other clients of the display. Any client may
// unmap or destroy another's window, or hold the keyboard: a saver that
// noticed nothing would leave the desktop usable behind a picture, or its
// prompt's keys going elsewhere. So the saver's own window, unmapped, is
// mapped and raised again at once; destroyed, it is made again and the run
// goes on (the saver never ends but as the program decides, with its
// password when protection is on); and grabs that do not hold are tried
// again until they do. Ending the client itself (XKillClient, xkill)
// closes the connection: the program then ends as on SIGTERM.
#include <algorithm>

#include "platform/host/x11/errors.h"
#include "platform/host/x11/host_class.h"

namespace qor::host::x11 {

void X11Host::SaverWindowUnmapped(const XUnmapEvent& event) {
  X11Surface* surface = FindByWindow(event.window);
  if (surface == nullptr || surface->kind != SurfaceKind::kSaver || !surface->ownWindow ||
      !surface->shown || setup_.monitorRun) {
    return;
  }
  // A window destroyed is unmapped first, and its DestroyNotify has been
  // seen not to follow on a loaded server: whether the window still exists
  // is asked here, and one that is gone is made again at once. Its
  // DestroyNotify, should it come later, then finds no surface.
  XWindowAttributes attributes;
  bool exists = false;
  {
    QuietErrors quiet;
    exists = XGetWindowAttributes(connection_.display, surface->window, &attributes) != 0;
  }
  if (!exists) {
    XDestroyWindowEvent gone{};
    gone.type = DestroyNotify;
    gone.display = connection_.display;
    gone.event = gone.window = surface->window;
    SaverWindowDestroyed(gone);
    return;
  }
  // The server let go of grabs on a window that is no longer viewable.
  surface->grabs = GrabState{};
  XMapRaised(connection_.display, surface->window);
  nextGrabTryMicros_ = 0;
  XFlush(connection_.display);
}

void X11Host::SaverWindowDestroyed(const XDestroyWindowEvent& event) {
  X11Surface* surface = FindByWindow(event.window);
  if (surface == nullptr || surface->kind != SurfaceKind::kSaver || !surface->ownWindow ||
      !surface->remake) {
    return;
  }
  Display* display = connection_.display;
  const Window gone = surface->window;
  surface->window = surface->remake();
  surface->grabs = GrabState{};
  // What other surfaces knew of the old window. Windows inside it (the
  // prompt on XWayland) went with it: they are made again inside the new
  // one, and their first exposure shows them as they were.
  for (const auto& other : surfaces_) {
    if (other->ownerWindow == gone) other->ownerWindow = surface->window;
    if (other->parent != gone) continue;
    if (!other->remake) {
      other->parent = 0;
      continue;
    }
    other->parent = surface->window;
    other->window = other->remake();
    if (other->shown) XMapRaised(display, other->window);
  }
  if (stackingWatched_) {
    XSelectInput(display, surface->window, kTopLevelEventMask | VisibilityChangeMask);
  }
  if (surface->shown) {
    XMapRaised(display, surface->window);
    WaitForMap(surface->window);
    // Its first exposure shows the picture again.
    nextGrabTryMicros_ = 0;
    KeepGrabs();
  }
  // The other monitors' runs drew into the window that went, and ended
  // with it: new ones draw into the new window.
  if (runs_ && surface->placedInWindow && runsWindow_ == gone) {
    runs_->EndAll();
    StartMonitorRuns(surface->window);
  }
  XFlush(display);
}

uint64_t X11Host::NextGrabTry() const {
  for (const auto& surface : surfaces_) {
    if (surface->grabWanted && !surface->grabs.Both()) return nextGrabTryMicros_;
  }
  return UINT64_MAX;
}

void X11Host::KeepGrabs() {
  if (NextGrabTry() > NowMicros()) return;
  nextGrabTryMicros_ = NowMicros() + kGrabRetryMicros;
  for (const auto& surface : surfaces_) {
    if (!surface->grabWanted || surface->grabs.Both()) continue;
    const bool hadKeyboard = surface->grabs.keyboard;
    TryGrabs(connection_.display, surface->window, &surface->grabs);
    if (!surface->grabs.keyboard) {
      // Meanwhile the keys may at least come here, where no grab holds them.
      QuietErrors quiet;
      XSetInputFocus(connection_.display, surface->window, RevertToPointerRoot, CurrentTime);
    } else if (!hadKeyboard) {
      XSetInputFocus(connection_.display, surface->window, RevertToPointerRoot, CurrentTime);
    }
  }
  XFlush(connection_.display);
}

bool X11Host::KeyboardHeld() const {
  return std::none_of(surfaces_.begin(), surfaces_.end(), [](const auto& surface) {
    return surface->grabWanted && !surface->grabs.keyboard;
  });
}

}  // namespace qor::host::x11
