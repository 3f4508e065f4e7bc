// SPDX-License-Identifier: MIT
// The Wayland host's input: the seat's pointer and keyboard as the layer's
// events, the wait for the next frame, and the end of the connection.
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/wayland/host_class.h"

namespace qor::host::wayland {
namespace {

// Turns what the compositor sends into the layer's input events. The listener callbacks get the
// host back from their data pointer and call its members, which fill an InputEvent and hand it to
// QueueInput, where it is stamped and queued, or only reported when this run draws for another
// output. Callbacks run while Dispatch works through the connection, and PollEvent and Wait are
// what call Dispatch. Key repeats have no message of their own: RepeatKeys makes them from the
// clock after each Dispatch.
WaylandHost* HostOf(void* data) { return static_cast<WaylandHost*>(data); }

void OnEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
  HostOf(data)->PointerEnter(serial, surface, x, y);
}
void OnLeave(void* data, wl_pointer*, uint32_t, wl_surface* surface) {
  HostOf(data)->PointerLeave(surface);
}
void OnMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  HostOf(data)->PointerMotion(x, y);
}
void OnButton(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button,
              uint32_t state) {
  HostOf(data)->PointerButton(serial, button, state);
}
// Scrolling is not passed on, but the listener table still needs a function for each event the
// compositor may send.
void OnAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void OnFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, uint32_t) {}
void OnAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void OnAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
// The entries are matched by position, so they must keep the order of the protocol's events.
const wl_pointer_listener kPointerListener = {
    &OnEnter,      &OnLeave,    &OnMotion,       &OnButton,       &OnAxis,
    &OnFrame,      &OnAxisSource, &OnAxisStop, &OnAxisDiscrete, &OnAxisValue120};

void OnKeymap(void* data, wl_keyboard*, uint32_t format, int fd, uint32_t size) {
  HostOf(data)->KeyboardKeymap(format, fd, size);
}
void OnKeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void OnKeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
  HostOf(data)->KeyboardLeave();
}
void OnKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
  HostOf(data)->KeyboardKey(serial, key, state);
}
void OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
  HostOf(data)->KeyboardModifiers(depressed, latched, locked, group);
}
void OnRepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
  HostOf(data)->KeyboardRepeat(rate, delay);
}
const wl_keyboard_listener kKeyboardListener = {&OnKeymap, &OnKeyboardEnter, &OnKeyboardLeave,
                                                &OnKey,    &OnModifiers,     &OnRepeatInfo};

}  // namespace

// May be called again whenever the seat changes. The null checks make it act only on a difference,
// so a device is neither taken twice nor released twice.
void WaylandHost::SeatCapabilities(uint32_t capabilities) {
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    wl_pointer_release(pointer_);
    pointer_ = nullptr;
    pointerSurface_ = nullptr;
  }
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    wl_keyboard_release(keyboard_);
    keyboard_ = nullptr;
    // A keyboard that is gone sends no release, so the held key would otherwise repeat without
    // end.
    repeatKey_ = 0;
  }
}

void WaylandHost::ScreenPoint(wl_fixed_t x, wl_fixed_t y, int& screenX, int& screenY) const {
  // The layer's screen holds our windows where the layer put them; the
  // compositor tells where the pointer is on one of them.
  const WaylandSurface* s = pointerSurface_;
  if (s == nullptr) {
    screenX = pointerX_;
    screenY = pointerY_;
    return;
  }
  // Scaled while still in fixed point, to keep the fraction: 10.5 at a unit of 2 gives 21, where
  // rounding down first would give 20.
  screenX = s->screenX + wl_fixed_to_int(x * s->unit);
  screenY = s->screenY + wl_fixed_to_int(y * s->unit);
}

void WaylandHost::PointerEnter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  // Set before PointerMotion, which ignores motion while no surface is known.
  pointerSurface_ = FindByWlSurface(surface);
  enterSerial_ = serial;
  ApplyCursor();
  PointerMotion(x, y);
}

void WaylandHost::PointerLeave(wl_surface* surface) {
  // A leave for some other surface does not clear the current one.
  if (pointerSurface_ != nullptr && pointerSurface_->surface == surface) pointerSurface_ = nullptr;
  ReleaseHeldButton();
}

// Makes up the release of a left button still down when the pointer leaves, so the layer doesn't
// see it held for good. PointerButton then drops the real release if it comes later, because
// leftHeld_ is already false.
void WaylandHost::ReleaseHeldButton() {
  if (leftHeld_) {
    leftHeld_ = false;
    InputEvent event;
    event.kind = EventKind::kButtonUp;
    event.button = MouseButton::kLeft;
    event.x = pointerX_;
    event.y = pointerY_;
    event.modifiers = keys_.Modifiers();
    QueueInput(event);
  }
}

void WaylandHost::PointerMotion(wl_fixed_t x, wl_fixed_t y) {
  if (pointerSurface_ == nullptr) return;
  // Kept for PointerButton, as the protocol's button event carries no position.
  pointerLocalX_ = x;
  pointerLocalY_ = y;
  InputEvent event;
  event.kind = EventKind::kPointerMove;
  event.modifiers = keys_.Modifiers();
  ScreenPoint(x, y, event.x, event.y);
  QueueInput(event);
}

void WaylandHost::PointerButton(uint32_t serial, uint32_t button, uint32_t state) {
  // The layer's mouse has three buttons; the rest are not its.
  MouseButton which;
  if (button == BTN_LEFT) {
    which = MouseButton::kLeft;
  } else if (button == BTN_RIGHT) {
    which = MouseButton::kRight;
  } else if (button == BTN_MIDDLE) {
    which = MouseButton::kMiddle;
  } else {
    return;
  }
  const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
  if (which == MouseButton::kLeft) {
    if (!down && !leftHeld_) return;  // let go already (PointerLeave)
    leftHeld_ = down;
  }
  if (down) pressSerial_ = serial;
  InputEvent event;
  event.kind = down ? EventKind::kButtonDown : EventKind::kButtonUp;
  event.button = which;
  event.modifiers = keys_.Modifiers();
  ScreenPoint(pointerLocalX_, pointerLocalY_, event.x, event.y);
  QueueInput(event);
}

void WaylandHost::KeyboardKeymap(uint32_t format, int fd, uint32_t size) {
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    // Mapped private, as wl_seat requires from version 7 on.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      keys_.LoadKeymap(static_cast<const char*>(text), size);
      munmap(text, size);
    }
  }
  // The descriptor belongs to the receiver, so it is closed whether or not the keymap was used.
  close(fd);
}

void WaylandHost::KeyboardKey(uint32_t, uint32_t key, uint32_t state) {
  const bool pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  InputEvent event;
  keys_.Translate(key, pressed, event);
  // QueueInput stores an event's place as the pointer's, so a key event must carry the present one
  // or the pointer would seem to jump.
  event.x = pointerX_;
  event.y = pointerY_;
  QueueInput(event);
  // The latest repeating key takes over. With A held and then B pressed, B repeats; letting go of
  // A changes nothing, and letting go of B stops the repeat without returning to A.
  if (pressed && repeatRate_ > 0 && keys_.Repeats(key)) {
    repeatKey_ = key;
    nextRepeatMicros_ = NowMicros() + static_cast<uint64_t>(repeatDelay_) * 1000u;
  } else if (!pressed && key == repeatKey_) {
    repeatKey_ = 0;
  }
}

void WaylandHost::KeyboardModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                    uint32_t group) {
  keys_.UpdateModifiers(depressed, latched, locked, group);
}

void WaylandHost::KeyboardRepeat(int32_t rate, int32_t delay) {
  repeatRate_ = std::max(0, rate);
  repeatDelay_ = std::max(0, delay);
  // A rate of 0 is the compositor's way to turn repeating off, so a repeat under way ends too.
  if (repeatRate_ == 0) repeatKey_ = 0;
}

void WaylandHost::KeyboardLeave() { repeatKey_ = 0; }

void WaylandHost::RepeatKeys() {
  // Held keys repeat as presses alone, as on Windows.
  if (repeatKey_ == 0 || repeatRate_ <= 0) return;
  const uint64_t now = NowMicros();
  // 25 repeats a second give 40000 microseconds.
  const uint64_t interval = 1000000u / static_cast<uint64_t>(repeatRate_);
  while (repeatKey_ != 0 && now >= nextRepeatMicros_) {
    InputEvent event;
    keys_.Translate(repeatKey_, true, event);
    event.x = pointerX_;
    event.y = pointerY_;
    QueueInput(event);
    // Stepped from the time the repeat was due, not from now, so a late call catches up: at 25 a
    // second, a call 100 ms after the due time queues three presses.
    nextRepeatMicros_ += interval;
  }
}

void WaylandHost::QueueInput(InputEvent& event) {
  if (monitorRun_) {
    // Another output's run takes no input: the primary's run hears of it
    // and wakes as for its own.
    MonitorLink::ReportInput();
    return;
  }
  // Stamped with the host's own clock; the compositor's event times are not used.
  event.timeMicros = NowMicros();
  pointerX_ = event.x;
  pointerY_ = event.y;
  events_.Push(event);
}

void WaylandHost::Terminate(int exitCode) { events_.Terminate(exitCode, NowMicros()); }

void WaylandHost::ConnectionLost() {
  // Several steps of Dispatch can end here; the loss is reported and the program ended only once.
  if (lost_) return;
  lost_ = true;
  const int code = wl_display_get_error(display_);
  std::fprintf(stderr, "%s: lost the connection to the Wayland compositor%s%s\n",
               program_invocation_short_name, code != 0 ? ": " : "",
               code != 0 ? std::strerror(code) : "");
  Terminate(1);
}

void WaylandHost::PointerPosition(int& x, int& y) const {
  x = pointerX_;
  y = pointerY_;
}

bool WaylandHost::PollEvent(InputEvent& event) {
  // A timeout of zero takes in what has arrived without waiting. It comes before RepeatKeys so
  // that a release already received stops the repeat first.
  Dispatch(0);
  RepeatKeys();
  return events_.Pop(event);
}

void WaylandHost::Dispatch(uint64_t timeoutMicros) {
  if (lost_) return;
  // libwayland refuses to prepare a read while events are still queued, so those are dispatched
  // until it agrees. From then on each path must either read or cancel.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) {
      ConnectionLost();
      return;
    }
  }
  // What the program asked for goes before the wait for the answers.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(display_);
    ConnectionLost();
    return;
  }
  // Woken too by the runs of the other outputs, or by the primary's end.
  pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0},
                   {monitorRun_ ? MonitorLink::Fd() : runs_ ? runs_->InputFd() : -1, POLLIN, 0}};
  pollfd& fd = fds[0];
  // Capped at an hour, so that a wait of UINT64_MAX fits the timespec; Wait loops and simply waits
  // again.
  const uint64_t wait = std::min<uint64_t>(timeoutMicros, uint64_t{3600} * 1000000u);
  timespec timeout{static_cast<time_t>(wait / 1000000u), static_cast<long>(wait % 1000000u) * 1000};
  // Readable data is taken before a hang-up is considered. A timeout, a signal or a wake from the
  // second descriptor alone goes to the other branch, which cancels the prepared read.
  if (ppoll(fds, 2, &timeout, nullptr) > 0 && (fd.revents & POLLIN)) {
    if (wl_display_read_events(display_) < 0) {
      ConnectionLost();
      return;
    }
  } else {
    wl_display_cancel_read(display_);
    if (fd.revents & (POLLERR | POLLHUP)) {
      ConnectionLost();
      return;
    }
  }
  // Reading only queues the events; this is where their callbacks run.
  if (wl_display_dispatch_pending(display_) < 0) {
    ConnectionLost();
    return;
  }
  HearRuns();
  CommitPending();
}

void WaylandHost::HearRuns() {
  if (monitorRun_) {
    if (MonitorLink::PrimaryGone()) Terminate(0);
    return;
  }
  // The flag stays set until a saver is shown, so a change of outputs before then is acted on
  // later.
  if (outputsChanged_ && ShownSaver() != nullptr) {
    outputsChanged_ = false;
    CoverOtherOutputs();
  }
  if (runs_ && runs_->InputReported()) {
    // The pointer moved or pressed on another output: a move here, beside
    // where the pointer was last seen and each time to another place than
    // the time before, so that the saver's rule for the first small move
    // holds as for a move of its own. The pointer itself stays where it was.
    InputEvent event;
    event.kind = EventKind::kPointerMove;
    // The count's parity picks the place: with the pointer at 100, odd reports give 102 and even
    // ones 101, so two in a row never match.
    event.x = pointerX_ + 1 + (++reportedMoves_ % 2);
    event.y = pointerY_;
    const int x = pointerX_;
    QueueInput(event);
    // QueueInput has just stored the made-up x as the pointer's. Only x needs putting back, as y
    // was not altered.
    pointerX_ = x;
  }
}

void WaylandHost::WaitUntil(uint64_t deadlineMicros) {
  const uint64_t frame = NextFrameMicros(NowMicros(), framesPerSecond_);
  // Wakes for the next frame or the deadline, whichever is sooner. While the blank is shown there
  // is nothing to draw, so only an event or a lost connection ends the wait.
  Wait(blankShown_ ? UINT64_MAX : std::min(deadlineMicros, frame));
}

void WaylandHost::WaitAtRest(uint64_t deadlineMicros) {
  Wait(blankShown_ ? UINT64_MAX : deadlineMicros);
}

void WaylandHost::Wait(uint64_t until) {
  // Done even when the deadline has passed, so a program that is always late still hears its
  // input.
  Dispatch(0);
  RepeatKeys();
  while (events_.Empty() && !lost_) {
    uint64_t end = until;
    // A held key shortens the sleep to its next repeat, which no message from the compositor would
    // announce.
    if (repeatKey_ != 0) end = std::min(end, nextRepeatMicros_);
    const uint64_t now = NowMicros();
    if (now >= end) {
      RepeatKeys();
      if (now >= until) return;
      // Only the repeat was due, not the deadline. RepeatKeys has moved the next repeat on, and
      // the loop ends if it queued a press.
      continue;
    }
    Dispatch(end - now);
    RepeatKeys();
  }
}

}  // namespace qor::host::wayland
