#include "platform/host/x11/x11_host.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/host/x11/x11_aspect.h"
#include "platform/host/x11/x11_connection.h"
#include "platform/host/x11/x11_cursor.h"
#include "platform/host/x11/x11_embedding.h"
#include "platform/host/x11/x11_errors.h"
#include "platform/host/x11/x11_grab.h"
#include "platform/host/x11/x11_image.h"
#include "platform/host/x11/x11_key_event.h"
#include "platform/host/x11/x11_pacing.h"
#include "platform/host/x11/x11_termination.h"
#include "platform/host/x11/x11_top_level.h"

namespace qor::host {
namespace {

using x11::Image;

// Surfaces bigger than this on either side are refused memory; no screen
// of today comes near it, and it keeps a wild size from exhausting memory.
constexpr int kMaxSurfaceSide = 16384;

int ClampSide(int side) { return std::clamp(side, 1, kMaxSurfaceSide); }

struct X11Surface : Surface {
  SurfaceKind kind = SurfaceKind::kWindow;
  Window window = 0;
  bool ownWindow = true;  // false: the daemon's window, or the root
  GC gc = nullptr;
  std::unique_ptr<Image> image;
  bool grabbed = false;
};

uint64_t MonotonicMicros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

class X11Host final : public Host {
 public:
  X11Host(x11::Connection connection, std::string program, Window embedWindow, int embedWidth,
          int embedHeight)
      : connection_(connection),
        program_(std::move(program)),
        embedWindow_(embedWindow),
        startMicros_(MonotonicMicros()) {
    Display* display = connection_.display;
    const int s = connection_.screen;
    const x11::PixelAspect aspect = x11::AspectFromPhysicalSize(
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
    const char* noShm = std::getenv("QORSCR_NO_SHM");
    const bool shmForbidden = noShm != nullptr && *noShm != '\0' && std::strcmp(noShm, "0") != 0;
    shared_ = !shmForbidden && x11::SharedMemoryUsable(display);
    framesPerSecond_ = x11::FramesPerSecondFromEnv(std::getenv("QORSCR_FPS"));
    // Held keys repeat as presses alone, as on Windows, not as
    // release-press pairs.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    // Until the layer sets one, windows show the desktop's own pointer.
    cursor_ = None;
    wmProtocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
    wmDeleteWindow_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
  }

  ~X11Host() override {
    while (!surfaces_.empty()) DestroySurface(surfaces_.back().get());
    if (cursor_ != None) XFreeCursor(connection_.display, cursor_);
    x11::WatchWindow(0);
    x11::CloseConnection(connection_);
  }

  ScreenInfo Screen() const override { return screen_; }

  Surface* CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                         int height) override {
    auto surface = std::make_unique<X11Surface>();
    surface->kind = options.kind;
    width = ClampSide(width);
    height = ClampSide(height);
    if (options.kind == SurfaceKind::kSaver && embedWindow_ != 0) {
      surface->window = embedWindow_;
      surface->ownWindow = false;
    } else {
      Window owner = 0;
      if (X11Surface* ownerSurface = Find(options.owner)) owner = ownerSurface->window;
      surface->window = x11::CreateTopLevelWindow(connection_, options.kind, options.title, owner,
                                                  x, y, width, height, cursor_);
    }
    surface->gc = XCreateGC(connection_.display, surface->window, 0, nullptr);
    surface->image = std::make_unique<Image>(connection_, width, height, shared_);
    surface->screenX = x;
    surface->screenY = y;
    AdoptImage(*surface);
    // A lent window shows what was there before us; our own black surface
    // takes its place with the first frame.
    if (!surface->ownWindow) surface->changed = PixelRect{0, 0, width, height};
    surfaces_.push_back(std::move(surface));
    return surfaces_.back().get();
  }

  void MoveSurface(Surface* base, int x, int y, int width, int height) override {
    X11Surface* surface = Find(base);
    if (surface == nullptr) return;
    width = ClampSide(width);
    height = ClampSide(height);
    const bool resized = width != surface->width || height != surface->height;
    if (resized) {
      auto image = std::make_unique<Image>(connection_, width, height, shared_);
      const int rows = std::min(height, surface->height);
      const int columns = std::min(width, surface->width);
      for (int row = 0; row < rows; ++row) {
        std::memcpy(image->Pixels() + static_cast<size_t>(row) * image->Stride(),
                    surface->pixels + static_cast<size_t>(row) * surface->stride,
                    static_cast<size_t>(columns) * 4);
      }
      surface->image = std::move(image);
      AdoptImage(*surface);
    }
    const bool moved = x != surface->screenX || y != surface->screenY;
    surface->screenX = x;
    surface->screenY = y;
    if (surface->ownWindow) {
      x11::PlaceTopLevelWindow(connection_.display, surface->window,
                               surface->kind == SurfaceKind::kWindow, x, y, width, height);
    } else if (resized || moved) {
      // In a lent window nothing repaints the old place for us: show the
      // whole surface at its new one.
      surface->changed = PixelRect{0, 0, surface->width, surface->height};
    }
  }

  void ShowSurface(Surface* base, bool visible) override {
    X11Surface* surface = Find(base);
    if (surface == nullptr || !surface->ownWindow) return;
    Display* display = connection_.display;
    if (!visible) {
      if (surface->grabbed) x11::UngrabInput(display);
      surface->grabbed = false;
      XUnmapWindow(display, surface->window);
      XFlush(display);
      return;
    }
    XMapRaised(display, surface->window);
    if (surface->kind == SurfaceKind::kSaver && !surface->grabbed) {
      WaitForMap(surface->window);
      surface->grabbed = x11::GrabInput(display, surface->window, program_.c_str());
    } else if (surface->kind == SurfaceKind::kWindow && !WindowManagerRunning()) {
      // With no manager to hand out the focus, the keyboard would follow
      // the pointer; a window the program shows gets the keys, as on Windows.
      WaitForMap(surface->window);
      XSetInputFocus(display, surface->window, RevertToPointerRoot, CurrentTime);
    }
    XFlush(display);
  }

  void RaiseSurface(Surface* base) override {
    X11Surface* surface = Find(base);
    if (surface == nullptr || !surface->ownWindow) return;
    XRaiseWindow(connection_.display, surface->window);
  }

  void DestroySurface(Surface* base) override {
    auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                           [base](const auto& s) { return s.get() == base; });
    if (it == surfaces_.end()) return;
    X11Surface& surface = **it;
    Display* display = connection_.display;
    if (surface.grabbed) x11::UngrabInput(display);
    surface.image.reset();
    XFreeGC(display, surface.gc);
    if (surface.ownWindow) XDestroyWindow(display, surface.window);
    XFlush(display);
    surfaces_.erase(it);
  }

  void Present(Surface* base) override {
    X11Surface* surface = Find(base);
    if (surface == nullptr) return;
    PixelRect rect = surface->changed;
    surface->changed.Clear();
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, surface->width);
    rect.bottom = std::min(rect.bottom, surface->height);
    if (rect.Empty() || embedGone_) return;
    Put(*surface, rect);
  }

  bool PollEvent(InputEvent& event) override {
    Pump();
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }

  void WaitUntil(uint64_t deadlineMicros) override {
    const uint64_t frame = x11::NextFrameMicros(NowMicros(), framesPerSecond_);
    const uint64_t until = std::min(deadlineMicros, frame);
    Display* display = connection_.display;
    Pump();  // also sends what the frame drew
    // Woken by the X connection or the signal pipe, or at the time; a
    // resting saver costs one wake-up a frame and a handful of system calls.
    while (events_.empty()) {
      const uint64_t now = NowMicros();
      if (now >= until) return;
      pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {termination_.Fd(), POLLIN, 0}};
      const uint64_t wait = until - now;
      timespec timeout{static_cast<time_t>(wait / 1000000u),
                       static_cast<long>(wait % 1000000u) * 1000};
      if (ppoll(fds, termination_.Fd() >= 0 ? 2 : 1, &timeout, nullptr) > 0) Pump();
    }
  }

  uint64_t NowMicros() const override { return MonotonicMicros() - startMicros_; }

  TimeOfDay LocalTime() const override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    TimeOfDay time;
    time.hours = local.tm_hour;
    time.minutes = local.tm_min;
    time.seconds = local.tm_sec;
    time.hundredths = static_cast<int>(now.tv_nsec / 10000000);
    return time;
  }

  void SetCursorImage(const CursorImage* image) override {
    Display* display = connection_.display;
    const bool hidden = image == nullptr || x11::CursorIsInvisible(*image);
    if (hidden && cursorHidden_) return;
    Cursor cursor = x11::CreateCursor(display, connection_.root, hidden ? nullptr : image);
    for (const auto& surface : surfaces_) {
      // A lent window's cursor is its owner's business.
      if (surface->ownWindow) XDefineCursor(display, surface->window, cursor);
    }
    if (cursor_ != None) XFreeCursor(display, cursor_);  // kept while windows use it
    cursor_ = cursor;
    cursorHidden_ = hidden;
    XFlush(display);
  }

  void PointerPosition(int& x, int& y) const override {
    Window rootReturn, child;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int mask = 0;
    const Window relativeTo = embedWindow_ != 0 ? embedWindow_ : connection_.root;
    if (embedGone_ || !XQueryPointer(connection_.display, relativeTo, &rootReturn, &child, &rootX,
                                     &rootY, &windowX, &windowY, &mask)) {
      x = y = 0;
      return;
    }
    x = embedWindow_ != 0 ? windowX : rootX;
    y = embedWindow_ != 0 ? windowY : rootY;
  }

  void SetPointerPosition(int x, int y) override {
    // Embedded, the pointer is the daemon's: moving it could even wake it.
    if (embedWindow_ != 0) return;
    XWarpPointer(connection_.display, None, connection_.root, 0, 0, 0, 0, x, y);
    XFlush(connection_.display);
  }

 private:
  X11Surface* Find(Surface* base) const {
    for (const auto& surface : surfaces_) {
      if (surface.get() == base) return surface.get();
    }
    return nullptr;
  }

  X11Surface* FindByWindow(Window window) const {
    for (const auto& surface : surfaces_) {
      if (surface->window == window) return surface.get();
    }
    return nullptr;
  }

  static void AdoptImage(X11Surface& surface) {
    surface.pixels = surface.image->Pixels();
    surface.width = surface.image->Width();
    surface.height = surface.image->Height();
    surface.stride = surface.image->Stride();
  }

  void Put(X11Surface& surface, const PixelRect& rect) {
    // A lent window shows the layer's screen: the surface sits at its
    // screen position there. Our own window is the surface.
    const int originX = surface.ownWindow ? 0 : surface.screenX;
    const int originY = surface.ownWindow ? 0 : surface.screenY;
    surface.image->Put(surface.window, surface.gc, rect, originX, originY);
  }

  // A window manager is the one client that redirects the root's children.
  bool WindowManagerRunning() const {
    XWindowAttributes root{};
    XGetWindowAttributes(connection_.display, connection_.root, &root);
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
  }

  // Without a window manager in between, a window is mapped at once, but
  // a grab or a focus change must wait until the server says so, or it
  // fails as "not viewable".
  void WaitForMap(Window window) {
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

  // Position of an event in the layer's screen coordinates: relative to the
  // window it happened in, plus where the layer put that window. This stays
  // right even where a window manager placed a window elsewhere.
  void PlaceEvent(Window window, int x, int y, int rootX, int rootY, InputEvent& event) const {
    if (const X11Surface* surface = FindByWindow(window)) {
      event.x = surface->ownWindow ? x + surface->screenX : x;
      event.y = surface->ownWindow ? y + surface->screenY : y;
    } else {
      event.x = rootX;
      event.y = rootY;
    }
  }

  void Terminate(int exitCode) {
    if (terminateQueued_) return;
    terminateQueued_ = true;
    InputEvent event;
    event.kind = EventKind::kTerminate;
    event.exitCode = exitCode;
    events_.push_back(event);
  }

  void Pump() {
    Display* display = connection_.display;
    while (!embedGone_ && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      Handle(event);
    }
    if (embedWindow_ != 0 && !embedGone_ && x11::WatchedWindowFailed()) EmbedGone();
    if (termination_.Received()) Terminate(0);
  }

  void EmbedGone() {
    embedGone_ = true;
    Terminate(0);
  }

  void Handle(XEvent& xevent) {
    InputEvent event;
    switch (xevent.type) {
      case KeyPress:
      case KeyRelease:
        x11::TranslateKeyEvent(xevent.xkey, event);
        PlaceEvent(xevent.xkey.window, xevent.xkey.x, xevent.xkey.y, xevent.xkey.x_root,
                   xevent.xkey.y_root, event);
        events_.push_back(event);
        break;
      case MotionNotify:
        event.kind = EventKind::kPointerMove;
        event.modifiers = x11::ModifiersFromState(xevent.xmotion.state);
        PlaceEvent(xevent.xmotion.window, xevent.xmotion.x, xevent.xmotion.y,
                   xevent.xmotion.x_root, xevent.xmotion.y_root, event);
        events_.push_back(event);
        break;
      case ButtonPress:
      case ButtonRelease: {
        // Buttons 4 and up are wheels and extra buttons, which the layer's
        // three-button mouse does not have.
        const unsigned button = xevent.xbutton.button;
        if (button < Button1 || button > Button3) break;
        event.kind = xevent.type == ButtonPress ? EventKind::kButtonDown : EventKind::kButtonUp;
        event.button = button == Button1   ? MouseButton::kLeft
                       : button == Button2 ? MouseButton::kMiddle
                                           : MouseButton::kRight;
        event.modifiers = x11::ModifiersFromState(xevent.xbutton.state);
        PlaceEvent(xevent.xbutton.window, xevent.xbutton.x, xevent.xbutton.y,
                   xevent.xbutton.x_root, xevent.xbutton.y_root, event);
        events_.push_back(event);
        break;
      }
      case Expose:
        Repaint(xevent.xexpose);
        break;
      case ConfigureNotify:
        if (embedWindow_ != 0 && xevent.xconfigure.window == embedWindow_) {
          // The layer asks for the screen when it starts; later sizes are
          // what a new saver started there would see.
          screen_.width = xevent.xconfigure.width;
          screen_.height = xevent.xconfigure.height;
        }
        break;
      case DestroyNotify:
        if (embedWindow_ != 0 && xevent.xdestroywindow.window == embedWindow_) EmbedGone();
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
        break;
    }
  }

  // The window manager's close command, as the keys that close a window
  // on Windows: Alt+F4, which the layer turns into SC_CLOSE and WM_CLOSE
  // for the active window.
  void CloseRequested(Window window) {
    const X11Surface* surface = FindByWindow(window);
    if (surface == nullptr) return;
    constexpr uint16_t kVkMenu = 0x12;
    constexpr uint16_t kVkF4 = 0x73;
    const struct {
      EventKind kind;
      uint16_t vk;
      uint8_t modifiers;
    } keys[] = {{EventKind::kKeyDown, kVkMenu, 0},
                {EventKind::kKeyDown, kVkF4, kModAlt},
                {EventKind::kKeyUp, kVkF4, kModAlt},
                {EventKind::kKeyUp, kVkMenu, kModAlt}};
    for (const auto& key : keys) {
      InputEvent event;
      event.kind = key.kind;
      event.virtualKey = key.vk;
      event.modifiers = key.modifiers;
      event.x = surface->screenX;
      event.y = surface->screenY;
      events_.push_back(event);
    }
  }

  // Uncovered parts of a window come back from the surface, which always
  // holds the whole picture.
  void Repaint(const XExposeEvent& expose) {
    for (const auto& surface : surfaces_) {
      if (surface->window != expose.window) continue;
      const int originX = surface->ownWindow ? 0 : surface->screenX;
      const int originY = surface->ownWindow ? 0 : surface->screenY;
      PixelRect rect{expose.x - originX, expose.y - originY, expose.x - originX + expose.width,
                     expose.y - originY + expose.height};
      rect.left = std::max(rect.left, 0);
      rect.top = std::max(rect.top, 0);
      rect.right = std::min(rect.right, surface->width);
      rect.bottom = std::min(rect.bottom, surface->height);
      if (!rect.Empty()) Put(*surface, rect);
    }
  }

  x11::Connection connection_;
  std::string program_;
  Window embedWindow_ = 0;
  bool embedGone_ = false;
  ScreenInfo screen_;
  bool shared_ = false;
  int framesPerSecond_ = x11::kDefaultFramesPerSecond;
  uint64_t startMicros_;
  x11::TerminationSignal termination_;
  Cursor cursor_ = 0;
  bool cursorHidden_ = false;
  bool terminateQueued_ = false;
  Atom wmProtocols_ = 0;
  Atom wmDeleteWindow_ = 0;
  std::deque<InputEvent> events_;
  std::vector<std::unique_ptr<X11Surface>> surfaces_;
};

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr || *argv[0] == '\0') return "qorscr";
  const char* slash = std::strrchr(argv[0], '/');
  return slash != nullptr ? slash + 1 : argv[0];
}

}  // namespace

std::unique_ptr<Host> CreateX11Host(int argc, char** argv, std::string* error) {
  std::string reason;
  auto fail = [&](const std::string& why) -> std::unique_ptr<Host> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv != nullptr; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  x11::Embedding embedding;
  if (!x11::ParseEmbedding(args, std::getenv("XSCREENSAVER_WINDOW"), embedding, reason)) {
    return fail(reason);
  }

  const std::string program = ProgramName(argc, argv);
  x11::InstallErrorHandlers(program);
  x11::Connection connection;
  if (!x11::OpenConnection(connection, reason)) return fail(reason);
  Display* display = connection.display;

  Window embedWindow = 0;
  int embedWidth = 0;
  int embedHeight = 0;
  if (embedding.target != x11::Embedding::Target::kOwnWindow) {
    embedWindow = embedding.target == x11::Embedding::Target::kRootWindow ? connection.root
                                                                           : embedding.windowId;
    XWindowAttributes attributes{};
    Status found;
    {
      x11::QuietErrors quiet;
      found = XGetWindowAttributes(display, embedWindow, &attributes);
      XSync(display, False);
    }
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(embedWindow));
    if (!found) {
      x11::CloseConnection(connection);
      return fail(std::string("there is no window ") + id + " on the display");
    }
    if (!x11::VisualTakesOurPixels(display, attributes.visual, attributes.depth)) {
      x11::CloseConnection(connection);
      return fail(std::string("window ") + id + " is not a 24-bit TrueColor window");
    }
    // Only what we need to follow it: it is the daemon's window, and the
    // daemon takes the input.
    x11::WatchWindow(embedWindow);
    XSelectInput(display, embedWindow, ExposureMask | StructureNotifyMask);
    embedWidth = attributes.width;
    embedHeight = attributes.height;
  }
  return std::make_unique<X11Host>(connection, program, embedWindow, embedWidth, embedHeight);
}

}  // namespace qor::host
