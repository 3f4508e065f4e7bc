// SPDX-License-Identifier: MIT
// The X11 host's surfaces, windows, cursor and pointer.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/host/local_time.h"
#include "platform/host/x11/pixel_shape.h"
#include "platform/host/x11/cursor.h"
#include "platform/host/x11/display_monitors.h"
#include "platform/host/x11/errors.h"
#include "platform/host/x11/grab.h"
#include "platform/host/x11/host_class.h"
#include "platform/host/x11/top_level.h"
#include "platform/host/x11/window_scale.h"
#include "platform/host/x11/xwayland.h"
#include "platform/host/fixed_time.h"
#include "platform/host/monitors.h"
#include "platform/host/window_scale.h"

namespace qor::host::x11 {
namespace {

// A window is cut to this on either side (and is at least one pixel): no
// screen of today comes near it, and it keeps a wild size from exhausting
// memory. A scaled surface is cut so that its window is.
constexpr int kMaxSurfaceSide = 16384;

int ClampSide(int side, int scale) { return std::clamp(side, 1, kMaxSurfaceSide / scale); }

}  // namespace

X11Host::X11Host(Connection connection, std::string program, Window embedWindow,
                 int embedWidth, int embedHeight, std::unique_ptr<TerminationSignal> termination)
    : connection_(connection),
      program_(std::move(program)),
      embedWindow_(embedWindow),
      startMicros_(MonotonicMicros()),
      termination_(std::move(termination)),
      toDisplay_(connection.format) {
  Display* display = connection_.display;
  const int s = connection_.screen;
  const PixelAspect aspect = AspectFromPhysicalSize(
      DisplayWidth(display, s), DisplayHeight(display, s), DisplayWidthMM(display, s),
      DisplayHeightMM(display, s));
  screen_.aspectX = aspect.aspectX;
  screen_.aspectY = aspect.aspectY;
  if (embedWindow_ != 0) {
    screen_.width = embedWidth;
    screen_.height = embedHeight;
  } else {
    screen_.width = DisplayWidth(display, s);
    screen_.height = DisplayHeight(display, s);
  }
  xwayland_ = RunsOnXWayland(display);
  const char* noShm = std::getenv("QORSCR_NO_SHM");
  const bool shmForbidden = noShm != nullptr && *noShm != '\0' && std::strcmp(noShm, "0") != 0;
  shared_ = !shmForbidden && SharedMemoryUsable(display);
  windowScale_ = DetectWindowScale(display, s, ScaleSettingFromEnvironment());
  framesPerSecond_ = FramesPerSecondFromEnv(std::getenv("QORSCR_FPS"));
  // Held keys repeat as presses alone, as on Windows, not as
  // release-press pairs.
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  // Until the layer sets one, windows show the desktop's own pointer.
  cursor_ = None;
  wmProtocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
  wmDeleteWindow_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
  fixedTime_ = FixedTimeOfDay(std::getenv("QORSCR_TIME_OF_DAY"));
}

X11Host::~X11Host() {
  while (!surfaces_.empty()) DestroySurface(surfaces_.back().get());
  if (cursor_ != None) XFreeCursor(connection_.display, cursor_);
  WatchWindow(0);
  CloseConnection(connection_);
}

Surface* X11Host::CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                                int height) {
  auto surface = std::make_unique<X11Surface>();
  surface->kind = options.kind;
  // The saver's picture is one pixel a point, whatever the screen.
  const int scale = options.kind == SurfaceKind::kSaver
                        ? 1
                        : std::clamp(options.scale, 1, kMaxWindowScale);
  surface->scale = scale;
  width = ClampSide(width, scale);
  height = ClampSide(height, scale);
  // On several monitors our own saver's window covers the whole root, the
  // picture on the run's monitor and the other monitors' runs drawing into
  // it around it: no monitor is ever left uncovered, and the runs' pictures
  // go with the window when the saver ends. A managed window (XWayland's)
  // is the compositor's to place, on one output.
  const bool spansRoot = options.kind == SurfaceKind::kSaver && SharesMonitors() &&
                         !setup_.monitorRun && !xwayland_;
  if (options.kind == SurfaceKind::kSaver && embedWindow_ != 0) {
    surface->window = embedWindow_;
    surface->ownWindow = false;
    surface->placedInWindow = true;
  } else if (spansRoot) {
    surface->role = WindowRole::kOverrideRedirect;
    surface->placedInWindow = true;
    int rootWidth = 0, rootHeight = 0;
    RootSize(connection_.display, connection_.screen, rootWidth, rootHeight);
    surface->remake = [this, options, role = surface->role, rootWidth, rootHeight] {
      return CreateTopLevelWindow(connection_, options.kind, role, 0, options.title, options.icon,
                                  0, 0, 0, rootWidth, rootHeight, cursor_);
    };
    surface->window = surface->remake();
  } else {
    Window owner = 0;
    if (X11Surface* ownerSurface = Find(options.owner)) owner = ownerSurface->window;
    surface->ownerWindow = owner;
    const auto saver = std::find_if(surfaces_.begin(), surfaces_.end(), [](const auto& s) {
      return s->ownWindow && s->kind == SurfaceKind::kSaver;
    });
    surface->aboveSaver = options.kind != SurfaceKind::kSaver && saver != surfaces_.end();
    if (options.kind == SurfaceKind::kSaver) {
      // A compositor puts a new managed window on the output it chooses,
      // the focused one: a monitor's run shows where it is told, as a
      // window no manager places.
      surface->role = xwayland_ && !setup_.monitorRun ? WindowRole::kFullscreen
                                                      : WindowRole::kOverrideRedirect;
    } else if (surface->aboveSaver) {
      surface->role = xwayland_ ? WindowRole::kInsideSaver : WindowRole::kOverrideRedirect;
    } else if (options.kind == SurfaceKind::kPopup) {
      surface->role = WindowRole::kOverrideRedirect;
    }
    if (surface->role == WindowRole::kInsideSaver) {
      surface->parent = (*saver)->window;
      surface->parentX = (*saver)->screenX;
      surface->parentY = (*saver)->screenY;
    }
    const int windowX = surface->parent ? x - surface->parentX : RootX(x);
    const int windowY = surface->parent ? y - surface->parentY : RootY(y);
    surface->window = CreateTopLevelWindow(connection_, options.kind, surface->role,
                                           surface->parent, options.title, options.icon, owner,
                                           windowX, windowY, scale * width, scale * height, cursor_);
    if (surface->role == WindowRole::kInsideSaver) {
      // It goes with the saver's window when another client destroys that:
      // it is made again where it was, inside the new one (saver_guard.cpp).
      X11Surface* self = surface.get();
      surface->remake = [this, self, title = options.title, icon = options.icon] {
        return CreateTopLevelWindow(connection_, self->kind, self->role, self->parent, title, icon,
                                    self->ownerWindow, self->screenX - self->parentX,
                                    self->screenY - self->parentY, self->scale * self->width,
                                    self->scale * self->height, cursor_);
      };
    }
    if (options.kind == SurfaceKind::kSaver && !setup_.monitorRun) {
      surface->remake = [this, options, role = surface->role, windowX, windowY,
                         w = scale * width, h = scale * height] {
        return CreateTopLevelWindow(connection_, options.kind, role, 0, options.title,
                                    options.icon, 0, windowX, windowY, w, h, cursor_);
      };
    }
    // A monitor's run on a screen of its own draws there and no more: the
    // primary's run takes the input of every screen.
    if (options.kind == SurfaceKind::kSaver && setup_.monitorRun) {
      XSelectInput(connection_.display, surface->window, ExposureMask | StructureNotifyMask);
    }
  }
  surface->gc = XCreateGC(connection_.display, surface->window, 0, nullptr);
  surface->screenX = x;
  surface->screenY = y;
  AdoptImage(*surface, width, height);
  // A lent window shows what was there before us; our own black surface
  // takes its place with the first frame. Our own window is black (its
  // background) as its pixels are.
  surface->blank = surface->ownWindow;
  if (!surface->ownWindow) surface->changed = PixelRect{0, 0, width, height};
  surfaces_.push_back(std::move(surface));
  X11Surface* made = surfaces_.back().get();
  if (options.kind == SurfaceKind::kSaver && !setup_.monitorRun) {
    // XWayland's runs make windows of their own, each for its output.
    StartMonitorRuns(made->placedInWindow ? made->window : 0);
  }
  return made;
}

void X11Host::MoveSurface(Surface* base, int x, int y, int width, int height) {
  X11Surface* surface = Find(base);
  if (surface == nullptr) return;
  const int scale = surface->scale;
  width = ClampSide(width, scale);
  height = ClampSide(height, scale);
  const bool resized = width != surface->width || height != surface->height;
  if (resized) {
    // What the surface showed at its top-left stays.
    const std::vector<uint32_t> kept = [&] {
      std::vector<uint32_t> copy(static_cast<size_t>(surface->width) * surface->height);
      for (int row = 0; row < surface->height; ++row) {
        std::memcpy(copy.data() + static_cast<size_t>(row) * surface->width,
                    surface->pixels + static_cast<size_t>(row) * surface->stride,
                    static_cast<size_t>(surface->width) * 4);
      }
      return copy;
    }();
    const int oldWidth = surface->width;
    const int rows = std::min(height, surface->height);
    const int columns = std::min(width, surface->width);
    AdoptImage(*surface, width, height);
    surface->blank = false;
    for (int row = 0; row < rows; ++row) {
      std::memcpy(surface->pixels + static_cast<size_t>(row) * surface->stride,
                  kept.data() + static_cast<size_t>(row) * oldWidth, static_cast<size_t>(columns) * 4);
    }
    WriteToImage(*surface, PixelRect{0, 0, width, height});
  }
  const bool moved = x != surface->screenX || y != surface->screenY;
  surface->screenX = x;
  surface->screenY = y;
  if (surface->ownWindow && !surface->placedInWindow) {
    PlaceTopLevelWindow(connection_.display, surface->window, RoleIsManaged(surface->role),
                        surface->parent ? x - surface->parentX : RootX(x),
                        surface->parent ? y - surface->parentY : RootY(y), scale * width,
                        scale * height);
  } else if (resized || moved) {
    // In a window larger than the picture nothing repaints the old place
    // for us: show the whole surface at its new one.
    surface->changed = PixelRect{0, 0, surface->width, surface->height};
  }
}

void X11Host::ShowSurface(Surface* base, bool visible) {
  X11Surface* surface = Find(base);
  if (surface == nullptr || !surface->ownWindow) return;
  Display* display = connection_.display;
  surface->shown = visible;
  if (!visible) {
    if (surface->grabs.keyboard || surface->grabs.pointer) UngrabInput(display);
    surface->grabs = GrabState{};
    surface->grabWanted = false;
    if (surface->pointerGrabbed) XUngrabPointer(display, CurrentTime);
    surface->pointerGrabbed = false;
    if (surface->kind == SurfaceKind::kSaver) WatchStacking(false);
    ReturnFocusToOwner(*surface);
    XUnmapWindow(display, surface->window);
    XFlush(display);
    return;
  }
  XMapRaised(display, surface->window);
  if (surface->kind == SurfaceKind::kSaver && !surface->grabWanted && !setup_.monitorRun) {
    WaitForMap(surface->window);
    surface->grabWanted = true;
    GrabInput(display, surface->window, program_.c_str(), &surface->grabs);
    nextGrabTryMicros_ = NowMicros() + kGrabRetryMicros;
    WatchStacking(true);
  } else if (surface->kind == SurfaceKind::kWindow &&
             (surface->aboveSaver || !WindowManagerRunning())) {
    // With no manager to hand out the focus (and none gives it to an
    // override-redirect window), the keyboard would follow the pointer; a
    // window the program shows gets the keys, as on Windows.
    WaitForMap(surface->window);
    XSetInputFocus(display, surface->window, RevertToPointerRoot, CurrentTime);
  } else if (surface->kind == SurfaceKind::kPopup && !surface->aboveSaver) {
    // A menu or a dropped list closes on a press anywhere, also on another
    // program's window: while it is open the pointer is the program's.
    // Over the saver the saver's grab has it already.
    WaitForMap(surface->window);
    surface->pointerGrabbed =
        XGrabPointer(display, surface->window, True,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  }
  XFlush(display);
}

void X11Host::RaiseSurface(Surface* base) {
  X11Surface* surface = Find(base);
  if (surface == nullptr || !surface->ownWindow) return;
  XRaiseWindow(connection_.display, surface->window);
}

void X11Host::ActivateSurface(Surface* base) {
  X11Surface* surface = Find(base);
  if (surface == nullptr || !surface->ownWindow) return;
  Display* display = connection_.display;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, surface->window, &attributes) ||
      attributes.map_state != IsViewable) {
    return;
  }
  const bool managed = !surface->aboveSaver && WindowManagerRunning();
  if (managed) {
    // The manager decides what comes forward and who has the keyboard: ask
    // it in the way of the desktop standards, as a program's own request.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = surface->window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // from an application
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, connection_.root, False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
  }
  XRaiseWindow(display, surface->window);
  if (!managed) XSetInputFocus(display, surface->window, RevertToPointerRoot, CurrentTime);
  XFlush(display);
}

std::vector<std::string> X11Host::ChildEnvironment() const {
  return {"QORSCR_HOST=x11", std::string("DISPLAY=") + DisplayString(connection_.display),
          "QORSCR_SCALE=" + std::to_string(windowScale_)};
}

void X11Host::DestroySurface(Surface* base) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                         [base](const auto& s) { return s.get() == base; });
  if (it == surfaces_.end()) return;
  X11Surface& surface = **it;
  Display* display = connection_.display;
  if (surface.grabs.keyboard || surface.grabs.pointer) UngrabInput(display);
  if (surface.pointerGrabbed) XUngrabPointer(display, CurrentTime);
  if (surface.kind == SurfaceKind::kSaver && surface.ownWindow) WatchStacking(false);
  if (surface.ownWindow) ReturnFocusToOwner(surface);
  surface.image.reset();
  XFreeGC(display, surface.gc);
  // Windows inside this one would go with it while the layer still has
  // them: they move to the root, where they are override-redirect.
  for (const auto& other : surfaces_) {
    if (other->parent == surface.window && other->parent != 0) {
      XReparentWindow(display, other->window, connection_.root, other->screenX, other->screenY);
      other->parent = 0;
      other->parentX = other->parentY = 0;
      other->role = WindowRole::kOverrideRedirect;
    }
  }
  const bool saver = surface.kind == SurfaceKind::kSaver;
  if (surface.ownWindow) XDestroyWindow(display, surface.window);
  XFlush(display);
  surfaces_.erase(it);
  // The other monitors' pictures went with the window they were drawn in;
  // their runs end with the saver's.
  if (saver && runs_) runs_->EndAll();
  if (saver) {
    for (auto& screenRuns : screenRuns_) screenRuns->EndAll();
  }
}

void X11Host::Present(Surface* base) {
  X11Surface* surface = Find(base);
  if (surface == nullptr) return;
  if (embedGone_) {
    surface->ClearChanges();
    return;
  }
  const auto clipped = [&](PixelRect rect) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, surface->width);
    rect.bottom = std::min(rect.bottom, surface->height);
    return rect;
  };
  const int k = surface->scale;
  const int originX = WindowOriginX(*surface);
  const int originY = WindowOriginY(*surface);
  Display* display = connection_.display;
  // A fill goes first, as a fill; what changed after it follows. On a
  // black window that has shown nothing else, a black fill is there
  // already.
  const PixelRect fill = clipped(surface->filled);
  const bool blackOnBlack = surface->blank && surface->fillValue == 0;
  if (!fill.Empty() && k == 1 && !blackOnBlack) {
    uint32_t value = toDisplay_(surface->fillValue);
    if (xwayland_ && surface->ownWindow && surface->role == WindowRole::kOverrideRedirect &&
        connection_.format.Native()) {
      value |= 0xFF000000;  // opaque to the compositor, as MarkOpaque makes images
    }
    WriteToImage(*surface, fill);
    XSetForeground(display, surface->gc, value);
    XFillRectangle(display, surface->window, surface->gc, fill.left + originX,
                   fill.top + originY, static_cast<unsigned>(fill.right - fill.left),
                   static_cast<unsigned>(fill.bottom - fill.top));
    XSetForeground(display, surface->gc, 0);
  }
  surface->blank = surface->blank && (fill.Empty() || blackOnBlack) &&
                   surface->changed.Empty() && surface->changedPointCount == 0;
  // A scaled window (a dialog at HiDPI) is shown as the image it always
  // was, fill and all; the saver's surface is never scaled.
  if (k > 1) surface->changed.Add(fill);
  if (k == 1 && changedPoints_.Group(*surface, originX, originY)) {
    // The pixels set one at a time as themselves, then what was drawn as
    // areas, if anything.
    WriteListedToImage(*surface);
    for (size_t i = 0; i < changedPoints_.Colours(); ++i) {
      XSetForeground(display, surface->gc, toDisplay_(changedPoints_.Colour(i)));
      XDrawPoints(display, surface->window, surface->gc,
                  const_cast<XPoint*>(changedPoints_.Points(i)),
                  static_cast<int>(changedPoints_.Count(i)), CoordModeOrigin);
    }
    // The surface's GC draws black everywhere else (BlackenOutside).
    XSetForeground(display, surface->gc, 0);
    const PixelRect rect = clipped(surface->changed);
    if (!rect.Empty()) {
      WriteToImage(*surface, rect);
      Put(*surface, rect);
    }
  } else {
    // Grouping found the box of the listed pixels already, where they were
    // too many for it.
    PixelRect area = changedPoints_.ImageBox();
    if (area.Empty()) {
      area = surface->ChangedAreaAfterFill();
    } else {
      area.Add(surface->changed);
    }
    const PixelRect rect = clipped(area);
    if (!rect.Empty()) {
      WriteToImage(*surface, rect);
      Put(*surface, PixelRect{k * rect.left, k * rect.top, k * rect.right, k * rect.bottom});
    }
  }
  surface->ClearChanges();
}

TimeOfDay X11Host::LocalTime() const {
  // A monitor's run reads its own clock (MonitorTimeOfDay): its picture is
  // its own.
  if (fixedTime_) return MonitorTimeOfDay(*fixedTime_, setup_.monitorNumber);
  return MonitorTimeOfDay(LocalTimeNow(), setup_.monitorNumber);
}

void X11Host::SetCursorImage(const CursorImage* image) {
  Display* display = connection_.display;
  const bool hidden = image == nullptr || CursorIsInvisible(*image);
  if (hidden && cursorHidden_) return;
  Cursor cursor = CreateCursor(display, connection_.root, hidden ? nullptr : image);
  for (const auto& surface : surfaces_) {
    // A lent window's cursor is its owner's business.
    if (surface->ownWindow) XDefineCursor(display, surface->window, cursor);
  }
  if (cursor_ != None) XFreeCursor(display, cursor_);  // kept while windows use it
  cursor_ = cursor;
  cursorHidden_ = hidden;
  XFlush(display);
}

void X11Host::PointerPosition(int& x, int& y) const {
  Window rootReturn, child;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  const Window relativeTo = embedWindow_ != 0 ? embedWindow_ : connection_.root;
  if (embedGone_ || !XQueryPointer(connection_.display, relativeTo, &rootReturn, &child, &rootX,
                                   &rootY, &windowX, &windowY, &mask)) {
    x = y = 0;
    return;
  }
  x = (embedWindow_ != 0 ? windowX : rootX) - setup_.originX;
  y = (embedWindow_ != 0 ? windowY : rootY) - setup_.originY;
}

void X11Host::SetPointerPosition(int x, int y) {
  // Embedded, the pointer is the daemon's: moving it could even wake it.
  if (embedWindow_ != 0) return;
  XWarpPointer(connection_.display, None, connection_.root, 0, 0, 0, 0, RootX(x), RootY(y));
  XFlush(connection_.display);
}

X11Surface* X11Host::Find(Surface* base) const {
  for (const auto& surface : surfaces_) {
    if (surface.get() == base) return surface.get();
  }
  return nullptr;
}

X11Surface* X11Host::FindByWindow(Window window) const {
  for (const auto& surface : surfaces_) {
    if (surface->window == window) return surface.get();
  }
  return nullptr;
}

void X11Host::AdoptImage(X11Surface& surface, int width, int height) {
  const int k = surface.scale;
  surface.image = std::make_unique<Image>(connection_, k * width, k * height, shared_);
  surface.width = width;
  surface.height = height;
  if (!KeepsOwnPixels(surface)) {
    surface.own.clear();
    surface.pixels = surface.image->Pixels();
    surface.stride = surface.image->Stride();
  } else {
    surface.own.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    surface.pixels = surface.own.data();
    surface.stride = width;
  }
  GiveChangedPointList(surface, surface.points);
}

void X11Host::WriteToImage(X11Surface& surface, const PixelRect& rect) {
  if (!KeepsOwnPixels(surface) || rect.Empty()) return;
  const int k = surface.scale;
  char* image = surface.image->Data();
  const size_t line = static_cast<size_t>(surface.image->BytesPerLine());
  const bool sixteen = surface.image->BitsPerPixel() == 16;
  const size_t bytes = sixteen ? 2 : 4;
  const size_t left = static_cast<size_t>(k * rect.left) * bytes;
  const size_t width = static_cast<size_t>(k * (rect.right - rect.left)) * bytes;
  for (int y = rect.top; y < rect.bottom; ++y) {
    const uint32_t* from = surface.pixels + static_cast<size_t>(y) * surface.stride;
    char* first = image + static_cast<size_t>(k * y) * line;
    if (sixteen) {
      auto* out = reinterpret_cast<uint16_t*>(first);
      for (int x = rect.left; x < rect.right; ++x) {
        std::fill_n(out + k * x, k, static_cast<uint16_t>(toDisplay_(from[x])));
      }
    } else {
      auto* out = reinterpret_cast<uint32_t*>(first);
      for (int x = rect.left; x < rect.right; ++x) std::fill_n(out + k * x, k, toDisplay_(from[x]));
    }
    // The other rows of the squares are copies of the first.
    for (int i = 1; i < k; ++i) std::memcpy(first + i * line + left, first + left, width);
  }
}

void X11Host::WriteListedToImage(X11Surface& surface) {
  if (!KeepsOwnPixels(surface)) return;
  const SurfaceOffsets rows(surface.stride);
  for (size_t i = 0; i < surface.ListedPoints(); ++i) {
    const uint32_t offset = EntryOffset(surface.changedPoints[i]);
    const int y = rows.Row(offset);
    const int x = rows.Column(offset, y);
    WriteToImage(surface, PixelRect{x, y, x + 1, y + 1});
  }
}

void X11Host::Put(X11Surface& surface, const PixelRect& imageRect) {
  const PixelRect& rect = imageRect;
  // A lent window shows the layer's screen: the surface sits at its
  // screen position there, from the run's origin. Our own window is the
  // surface, but for the saver's over several monitors.
  const int originX = WindowOriginX(surface);
  const int originY = WindowOriginY(surface);
  if (xwayland_ && surface.ownWindow && surface.role == WindowRole::kOverrideRedirect &&
      connection_.format.Native()) {
    MarkOpaque(surface.image->Pixels(), surface.image->Stride(), rect);
  }
  surface.image->Put(surface.window, surface.gc, rect, originX, originY);
}

void X11Host::ReturnFocusToOwner(const X11Surface& surface) {
  // Where the host gave the keyboard to a window the program showed (see
  // ShowSurface), it gives it back to the window it belongs to when it
  // goes; X would leave it to the pointer. A manager does this itself.
  if (surface.kind != SurfaceKind::kWindow || surface.ownerWindow == 0) return;
  if (!surface.aboveSaver && WindowManagerRunning()) return;
  Display* display = connection_.display;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus != surface.window) return;
  const bool ours = std::any_of(surfaces_.begin(), surfaces_.end(), [&](const auto& s) {
    return s->ownWindow && s->window == surface.ownerWindow;
  });
  XWindowAttributes owner{};
  if (ours && XGetWindowAttributes(display, surface.ownerWindow, &owner) &&
      owner.map_state == IsViewable) {
    XSetInputFocus(display, surface.ownerWindow, RevertToPointerRoot, CurrentTime);
  }
}

void X11Host::WatchStacking(bool on) {
  if (on == stackingWatched_) return;
  stackingWatched_ = on;
  Display* display = connection_.display;
  // In saver mode the root is no lent window, so nothing else of ours
  // listens there.
  XSelectInput(display, connection_.root, on ? SubstructureNotifyMask : NoEventMask);
  for (const auto& surface : surfaces_) {
    if (surface->kind == SurfaceKind::kSaver && surface->ownWindow) {
      XSelectInput(display, surface->window,
                   on ? kTopLevelEventMask | VisibilityChangeMask : kTopLevelEventMask);
    }
  }
  if (on) KeepSaverOnTop();
}

void X11Host::KeepSaverOnTop() {
  const auto saverIt = std::find_if(surfaces_.begin(), surfaces_.end(), [](const auto& s) {
    return s->kind == SurfaceKind::kSaver && s->ownWindow;
  });
  if (saverIt == surfaces_.end()) return;
  const Window saver = (*saverIt)->window;
  Display* display = connection_.display;
  Window rootReturn = 0, parentReturn = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, connection_.root, &rootReturn, &parentReturn, &children, &count)) {
    return;
  }
  // The root's children come bottom first. Our windows above the saver
  // keep their order among themselves; a window of another client above
  // the saver counts once it is viewable.
  std::vector<Window> ours;
  bool saverSeen = false;
  bool misplaced = false;
  // Another client's window may be gone by the time it is asked about.
  const QuietErrors quiet;
  for (unsigned i = 0; i < count; ++i) {
    const Window w = children[i];
    if (w == saver) {
      saverSeen = true;
      continue;
    }
    if (const X11Surface* s = FindByWindow(w); s != nullptr) {
      if (s->aboveSaver) {
        ours.push_back(w);
        misplaced = misplaced || !saverSeen;
      }
      continue;
    }
    XWindowAttributes a{};
    if (saverSeen && !misplaced && XGetWindowAttributes(display, w, &a) &&
        a.map_state == IsViewable) {
      misplaced = true;
    }
  }
  if (children != nullptr) XFree(children);
  if (!misplaced) return;
  // Top first: our windows, the newest on top, then the saver.
  std::vector<Window> order(ours.rbegin(), ours.rend());
  order.push_back(saver);
  XRaiseWindow(display, order.front());
  XRestackWindows(display, order.data(), static_cast<int>(order.size()));
  XFlush(display);
}

bool X11Host::WindowManagerRunning() const {
  XWindowAttributes root{};
  XGetWindowAttributes(connection_.display, connection_.root, &root);
  return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void X11Host::WaitForMap(Window window) {
  Display* display = connection_.display;
  const uint64_t giveUp = NowMicros() + 2000000u;
  XEvent event;
  for (;;) {
    if (XCheckTypedWindowEvent(display, window, MapNotify, &event)) {
      // Handled here, the map is not seen again by Pump; nothing else
      // hangs on it.
      return;
    }
    const uint64_t now = NowMicros();
    if (now >= giveUp) return;
    XFlush(display);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 50);
    XEventsQueued(display, QueuedAfterReading);
  }
}

}  // namespace qor::host::x11
