// SPDX-License-Identifier: MIT
// The X11 host's input: X events as the layer's events, the wait for the
// next frame, and the ways a run is told to end.
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>

#include "platform/host/close_keys.h"
#include "platform/host/x11/errors.h"
#include "platform/host/x11/host_class.h"
#include "platform/host/x11/display_monitors.h"
#include "platform/host/x11/key_event.h"

namespace qor::host::x11 {

bool X11Host::PollEvent(InputEvent& event) {
  Pump();
  return events_.Pop(event);
}

void X11Host::WaitUntil(uint64_t deadlineMicros) {
  const uint64_t frame = NextFrameMicros(NowMicros(), framesPerSecond_);
  Wait(std::min(deadlineMicros, frame));
}

void X11Host::WaitAtRest(uint64_t deadlineMicros) { Wait(deadlineMicros); }

void X11Host::Wait(uint64_t until) {
  Display* display = connection_.display;
  Pump();  // also sends what the frame drew
  // Woken by the X connection or the signal pipe, or at the time. Events
  // the host handles itself (an exposure, a window of another client over
  // the saver) are handled here and the wait goes on.
  while (events_.Empty()) {
    const uint64_t now = NowMicros();
    if (now >= until) return;
    // Grabs that do not hold yet are tried again meanwhile.
    const uint64_t limit = std::max(std::min(until, NextGrabTry()), now);
    pollfd fds[3] = {{ConnectionNumber(display), POLLIN, 0},
                     {termination_->Fd(), POLLIN, 0},
                     {setup_.monitorRun ? MonitorLink::Fd() : -1, POLLIN, 0}};
    // A wait without an end is an hour at a time, which ppoll takes.
    const uint64_t wait = std::min<uint64_t>(limit - now, uint64_t{3600} * 1000000u);
    timespec timeout{static_cast<time_t>(wait / 1000000u),
                     static_cast<long>(wait % 1000000u) * 1000};
    if (ppoll(fds, 3, &timeout, nullptr) > 0 || limit < until) Pump();
  }
}

void X11Host::PlaceEvent(Window window, int x, int y, int rootX, int rootY,
                         InputEvent& event) const {
  // A lent window is the whole screen of the layer: its own coordinates.
  // Our own windows report the root's: a window being dragged may already
  // stand elsewhere in the layer's books than where the server put it when
  // the event happened, so window-relative positions plus our idea of the
  // window's place would jump about under the pointer.
  // Either is taken from the run's origin (monitors.h).
  if (const X11Surface* surface = FindByWindow(window); surface && !surface->ownWindow) {
    event.x = x - setup_.originX;
    event.y = y - setup_.originY;
  } else {
    event.x = rootX - setup_.originX;
    event.y = rootY - setup_.originY;
  }
}

void X11Host::QueueInput(InputEvent& event) {
  // Read from the connection in the frame it arrived in: as close to when
  // it happened as the host's clock can tell (the server's timestamps run
  // on a clock of their own).
  event.timeMicros = NowMicros();
  pointerSeen_ = true;
  pointerX_ = event.x;
  pointerY_ = event.y;
  events_.Push(event);
}

void X11Host::Terminate(int exitCode) { events_.Terminate(exitCode, NowMicros()); }

void X11Host::Pump() {
  Display* display = connection_.display;
  while (!embedGone_ && XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    Handle(event);
  }
  if (embedWindow_ != 0 && !embedGone_ && WatchedWindowFailed()) EmbedGone();
  KeepGrabs();
  // A monitor's run ends with the primary's, however that ended.
  if (setup_.monitorRun && MonitorLink::PrimaryGone()) Terminate(0);
  if (termination_->Received()) {
    NoteStopSignal(SIGTERM);
    Terminate(0);
  }
}

void X11Host::EmbedGone() {
  embedGone_ = true;
  Terminate(0);
}

void X11Host::Handle(XEvent& xevent) {
  InputEvent event;
  switch (xevent.type) {
    case KeyPress:
    case KeyRelease:
      TranslateKeyEvent(xevent.xkey, event);
      PlaceEvent(xevent.xkey.window, xevent.xkey.x, xevent.xkey.y, xevent.xkey.x_root,
                 xevent.xkey.y_root, event);
      QueueInput(event);
      break;
    case MotionNotify:
      event.kind = EventKind::kPointerMove;
      event.modifiers = ModifiersFromState(xevent.xmotion.state);
      PlaceEvent(xevent.xmotion.window, xevent.xmotion.x, xevent.xmotion.y,
                 xevent.xmotion.x_root, xevent.xmotion.y_root, event);
      QueueInput(event);
      break;
    case ButtonPress:
    case ButtonRelease: {
      // Buttons 4 and 5 are the wheel's notches, one press each; buttons 6
      // and up (the sideways wheel, extra buttons) the layer's mouse does
      // not have.
      const unsigned button = xevent.xbutton.button;
      if (button == Button4 || button == Button5) {
        if (xevent.type != ButtonPress) break;
        event.kind = EventKind::kWheel;
        event.wheelDelta = button == Button4 ? 120 : -120;
        event.modifiers = ModifiersFromState(xevent.xbutton.state);
        PlaceEvent(xevent.xbutton.window, xevent.xbutton.x, xevent.xbutton.y,
                   xevent.xbutton.x_root, xevent.xbutton.y_root, event);
        QueueInput(event);
        break;
      }
      if (button < Button1 || button > Button3) break;
      event.kind = xevent.type == ButtonPress ? EventKind::kButtonDown : EventKind::kButtonUp;
      event.button = button == Button1   ? MouseButton::kLeft
                     : button == Button2 ? MouseButton::kMiddle
                                         : MouseButton::kRight;
      event.modifiers = ModifiersFromState(xevent.xbutton.state);
      if (xevent.type == ButtonPress) FocusOnClick(xevent.xbutton.window, xevent.xbutton.time);
      PlaceEvent(xevent.xbutton.window, xevent.xbutton.x, xevent.xbutton.y,
                 xevent.xbutton.x_root, xevent.xbutton.y_root, event);
      QueueInput(event);
      break;
    }
    case Expose:
      Repaint(xevent.xexpose);
      break;
    case FocusIn:
    case FocusOut:
      FocusChanged(xevent.xfocus);
      break;
    case ConfigureNotify:
      if (embedWindow_ != 0 && xevent.xconfigure.window == embedWindow_ && !SharesMonitors()) {
        // The layer asks for the screen when it starts; later sizes are
        // what a new saver started there would see.
        screen_.width = xevent.xconfigure.width;
        screen_.height = xevent.xconfigure.height;
      }
      if (IsOthersOnRoot(xevent.xconfigure.event, xevent.xconfigure.window)) KeepSaverOnTop();
      break;
    case MapNotify:
      if (IsOthersOnRoot(xevent.xmap.event, xevent.xmap.window)) KeepSaverOnTop();
      break;
    case CirculateNotify:
      if (IsOthersOnRoot(xevent.xcirculate.event, xevent.xcirculate.window)) KeepSaverOnTop();
      break;
    case VisibilityNotify:
      if (stackingWatched_ && xevent.xvisibility.state != VisibilityUnobscured) KeepSaverOnTop();
      break;
    case DestroyNotify:
      if (embedWindow_ != 0 && xevent.xdestroywindow.window == embedWindow_) EmbedGone();
      if (xevent.xdestroywindow.event == xevent.xdestroywindow.window) {
        SaverWindowDestroyed(xevent.xdestroywindow);
      }
      break;
    case UnmapNotify:
      if (xevent.xunmap.event == xevent.xunmap.window) SaverWindowUnmapped(xevent.xunmap);
      break;
    case ClientMessage:
      if (xevent.xclient.message_type == wmProtocols_ && xevent.xclient.format == 32 &&
          static_cast<Atom>(xevent.xclient.data.l[0]) == wmDeleteWindow_) {
        CloseRequested(xevent.xclient.window);
      }
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&xevent.xmapping);
      break;
    default:
      if (MonitorsMayHaveChanged(xevent, randrEventBase_)) MonitorsChanged();
      break;
  }
}

bool X11Host::IsOthersOnRoot(Window eventWindow, Window window) const {
  return stackingWatched_ && eventWindow == connection_.root && FindByWindow(window) == nullptr;
}

void X11Host::FocusOnClick(Window window, Time time) {
  // Without a manager X leaves the keyboard where it was, perhaps in
  // another program's window (the help engine's): the window clicked would
  // show its caret and get no keys. On Windows a click activates the window
  // it lands on; with a manager, the manager's click to focus does that.
  const X11Surface* surface = FindByWindow(window);
  if (surface == nullptr || surface->kind != SurfaceKind::kWindow || !surface->ownWindow) return;
  if (!surface->aboveSaver && WindowManagerRunning()) return;
  Display* display = connection_.display;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != window) XSetInputFocus(display, window, RevertToPointerRoot, time);
}

void X11Host::FocusChanged(const XFocusChangeEvent& focus) {
  // A grab moves no keyboard for good, and the pointer's own wanderings
  // below a window are no focus of ours.
  if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return;
  if (focus.detail == NotifyPointer || focus.detail == NotifyInferior) return;
  bool here = focus.type == FocusIn;
  if (!here) {
    // The keyboard may only move between two windows of ours: then the
    // FocusIn that follows says so, and nothing changed for the program.
    Window now = 0;
    int revert = 0;
    XGetInputFocus(connection_.display, &now, &revert);
    // Gone to no window (one of ours went away and the focus reverted):
    // no other program took it.
    if (now == None || now == PointerRoot) return;
    const X11Surface* surface = FindByWindow(now);
    here = surface != nullptr && surface->ownWindow;
    // Taking the keyboard from the saver wakes it (WM_ACTIVATEAPP): not
    // while another program holds the grab the saver waits for.
    for (const auto& own : surfaces_) {
      if (!here && own->grabWanted && !own->grabs.keyboard) return;
    }
  }
  if (here == keyboardHere_) return;
  keyboardHere_ = here;
  InputEvent event;
  event.kind = EventKind::kKeyboardFocus;
  event.keyboardHere = here;
  event.x = pointerX_;
  event.y = pointerY_;
  event.timeMicros = NowMicros();
  events_.Push(event);
}

void X11Host::CloseRequested(Window window) {
  const X11Surface* surface = FindByWindow(window);
  if (surface == nullptr) return;
  // The close command says nothing of the pointer: where it was last
  // seen, else the window's corner.
  for (InputEvent& event : CloseKeys(pointerSeen_ ? pointerX_ : surface->screenX,
                                     pointerSeen_ ? pointerY_ : surface->screenY)) {
    QueueInput(event);
  }
}

void X11Host::Repaint(const XExposeEvent& expose) {
  for (const auto& surface : surfaces_) {
    if (surface->window != expose.window) continue;
    const int originX = WindowOriginX(*surface);
    const int originY = WindowOriginY(*surface);
    // Shared by several runs, a window is each run's on its own monitor
    // alone; our own has a black background.
    if (!surface->ownWindow && !SharesMonitors()) {
      BlackenOutside(*surface, originX, originY, expose);
    }
    PixelRect rect{expose.x - originX, expose.y - originY, expose.x - originX + expose.width,
                   expose.y - originY + expose.height};
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    // The image holds the whole picture as the window shows it, scaled.
    rect.right = std::min(rect.right, surface->image->Width());
    rect.bottom = std::min(rect.bottom, surface->image->Height());
    if (!rect.Empty()) Put(*surface, rect);
  }
}

void X11Host::BlackenOutside(const X11Surface& surface, int originX, int originY,
                             const XExposeEvent& expose) {
  // The exposed rectangle, and the picture, in the window's coordinates.
  const int left = expose.x;
  const int top = expose.y;
  const int right = expose.x + expose.width;
  const int bottom = expose.y + expose.height;
  const int pictureLeft = originX;
  const int pictureTop = originY;
  const int pictureRight = originX + surface.width;
  const int pictureBottom = originY + surface.height;
  XRectangle parts[4];
  int count = 0;
  auto add = [&](int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    parts[count++] = XRectangle{static_cast<short>(l), static_cast<short>(t),
                                static_cast<unsigned short>(r - l),
                                static_cast<unsigned short>(b - t)};
  };
  const int middleTop = std::max(top, pictureTop);
  const int middleBottom = std::min(bottom, pictureBottom);
  add(left, top, right, std::min(bottom, pictureTop));         // above the picture
  add(left, std::max(top, pictureBottom), right, bottom);      // below it
  add(left, middleTop, std::min(right, pictureLeft), middleBottom);   // left of it
  add(std::max(left, pictureRight), middleTop, right, middleBottom);  // right of it
  // The GC's foreground is pixel 0, black.
  if (count > 0) XFillRectangles(connection_.display, surface.window, surface.gc, parts, count);
}

}  // namespace qor::host::x11
