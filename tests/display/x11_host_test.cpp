// SPDX-License-Identifier: MIT
// The X11 host on a private Xvfb: surfaces reach the screen, keys and the
// pointer come back as the layer's events, the saver holds the grabs, and
// the ways a run can end become kTerminate events.
// GoogleTest before Xlib, whose macros (None, Bool, Status) would clash.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#ifdef QOR_HAVE_XFIXES
#include <X11/extensions/Xfixes.h>
#endif
// clang-format on
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/x11/host.h"
#include "tests/support/child_process.h"
#include "tests/support/keyboard_probe.h"
#include "tests/support/xvfb_server.h"

namespace qor::host {
namespace {

using testing::ChildProcess;
using testing::WaitFor;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kPatience = 20.0;  // seconds; only reached when something is broken

class X11HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;
    setenv("DISPLAY", server_.Name().c_str(), 1);
    unsetenv("XSCREENSAVER_WINDOW");
    unsetenv("QORSCR_NO_SHM");
    viewer_ = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
  }

  void TearDown() override {
    if (viewer_ != nullptr) XCloseDisplay(viewer_);
  }

  std::unique_ptr<Host> MakeHost(std::vector<std::string> args = {}) {
    args.insert(args.begin(), "qorscr");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string error;
    auto host = CreateX11Host(static_cast<int>(args.size()), argv.data(), &error);
    EXPECT_TRUE(host) << error;
    return host;
  }

  // The colour of one pixel of `window` as another client sees it.
  uint32_t PixelOf(Window window, int x, int y) {
    XImage* image = XGetImage(viewer_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0xDEADBEEF;
    const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // Pumps the host until `kind` arrives; the events passed on the way are
  // kept in `seen`.
  bool NextEventOfKind(Host& host, EventKind kind, InputEvent& found,
                       std::vector<InputEvent>* seen = nullptr) {
    return WaitFor(
        [&] {
          InputEvent event;
          while (host.PollEvent(event)) {
            if (seen != nullptr) seen->push_back(event);
            if (event.kind == kind) {
              found = event;
              return true;
            }
          }
          host.WaitUntil(host.NowMicros() + 10000);
          return false;
        },
        kPatience);
  }

  // A daemon's window: white, 320 x 240, somewhere on the screen; `id` is
  // its number as the daemon would pass it.
  Window MakeLentWindow(std::string& id) {
    const Window lent = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 50, 60, 320,
                                            240, 0, 0, 0xFFFFFF);
    XMapWindow(viewer_, lent);
    XSync(viewer_, False);
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(lent));
    id = text;
    return lent;
  }

  int RunTool(const std::string& command) {
    return std::system(("DISPLAY=" + server_.Name() + " " + command).c_str());
  }

  testing::XvfbServer server_;
  Display* viewer_ = nullptr;
};

Surface* ShowSaver(Host& host) {
  SurfaceOptions options;
  options.kind = SurfaceKind::kSaver;
  options.title = "ScreenSaver";
  const ScreenInfo screen = host.Screen();
  Surface* surface = host.CreateSurface(options, 0, 0, screen.width, screen.height);
  host.ShowSurface(surface, true);
  return surface;
}

void SetPixel(Surface* surface, int x, int y, uint32_t colour) {
  surface->pixels[static_cast<size_t>(y) * surface->stride + x] = colour;
  surface->changed.AddPixel(x, y);
}

TEST_F(X11HostTest, SaverCoversTheScreenAndShowsOnlyWhatChanged) {
  // Once through shared memory and once through XPutImage.
  for (const char* noShm : {"0", "1"}) {
    SCOPED_TRACE(std::string("QORSCR_NO_SHM=") + noShm);
    setenv("QORSCR_NO_SHM", noShm, 1);
    auto host = MakeHost();
    ASSERT_TRUE(host);
    const ScreenInfo screen = host->Screen();
    EXPECT_EQ(screen.width, kWidth);
    EXPECT_EQ(screen.height, kHeight);
    EXPECT_EQ(screen.aspectX, 1);  // Xvfb's pixels are square
    EXPECT_EQ(screen.aspectY, 1);

    Surface* surface = ShowSaver(*host);
    // The first pump repaints what the map exposed (the event is in by
    // now: the grab's reply came after it); every later put follows it.
    host->WaitUntil(host->NowMicros());
    SetPixel(surface, 10, 20, 0xFF0000);
    SetPixel(surface, kWidth - 1, kHeight - 1, 0x00FF00);
    host->Present(surface);
    EXPECT_TRUE(surface->changed.Empty());
    const Window root = DefaultRootWindow(viewer_);
    auto shows = [&](int x, int y, uint32_t colour) {
      return WaitFor(
          [&] {
            host->WaitUntil(host->NowMicros());
            return PixelOf(root, x, y) == colour;
          },
          kPatience);
    };
    ASSERT_TRUE(shows(kWidth - 1, kHeight - 1, 0x00FF00));
    EXPECT_EQ(PixelOf(root, 10, 20), 0xFF0000u);
    EXPECT_EQ(PixelOf(root, 0, 0), 0u);  // the saver's black, not the root's weave

    // Written but not marked: the next frame, elsewhere, leaves it unshown.
    surface->pixels[700 * surface->stride + 5] = 0x0000FF;
    SetPixel(surface, 600, 10, 0xFFFF00);
    host->Present(surface);
    ASSERT_TRUE(shows(600, 10, 0xFFFF00));
    EXPECT_EQ(PixelOf(root, 5, 700), 0u);

    surface->changed.AddPixel(5, 700);
    host->Present(surface);
    ASSERT_TRUE(shows(5, 700, 0x0000FF));

    // Covered by another window and uncovered again, the picture comes back.
    XSetWindowAttributes above{};
    above.override_redirect = True;
    above.background_pixel = 0xFFFFFF;
    const Window cover = XCreateWindow(viewer_, root, 0, 0, 64, 64, 0, CopyFromParent,
                                       InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &above);
    XMapRaised(viewer_, cover);
    XSync(viewer_, False);
    ASSERT_EQ(PixelOf(root, 10, 20), 0xFFFFFFu);
    XDestroyWindow(viewer_, cover);
    XSync(viewer_, False);
    ASSERT_TRUE(shows(10, 20, 0xFF0000));
    host->DestroySurface(surface);
  }
}

TEST_F(X11HostTest, SaverHoldsTheKeyboardAndTranslatesInput) {
  auto host = MakeHost();
  ASSERT_TRUE(host);
  Surface* surface = ShowSaver(*host);
  ASSERT_NE(surface, nullptr);

  // Another client cannot take the keyboard while the saver is shown.
  EXPECT_EQ(XGrabKeyboard(viewer_, DefaultRootWindow(viewer_), True, GrabModeAsync,
                          GrabModeAsync, CurrentTime),
            AlreadyGrabbed);

  ASSERT_EQ(RunTool("xdotool key shift+a"), 0);
  std::vector<InputEvent> seen;
  InputEvent last;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kKeyUp, last, &seen));
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kKeyUp, last, &seen));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, EventKind::kKeyDown);
  EXPECT_EQ(seen[0].virtualKey, 0x10);  // VK_SHIFT
  EXPECT_EQ(seen[1].kind, EventKind::kKeyDown);
  EXPECT_EQ(seen[1].virtualKey, 'A');
  EXPECT_EQ(seen[1].character, 'A');
  EXPECT_EQ(seen[1].modifiers, kModShift);
  EXPECT_EQ(seen[1].scanCode, 0x1E);  // the A key of a PC keyboard
  // xdotool lets go of shift first.
  EXPECT_EQ(seen[2].kind, EventKind::kKeyUp);
  EXPECT_EQ(seen[2].virtualKey, 0x10);
  EXPECT_EQ(seen[3].virtualKey, 'A');
  EXPECT_EQ(seen[3].character, 0);

  ASSERT_EQ(RunTool("xdotool mousemove 100 200"), 0);
  InputEvent move;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kPointerMove, move));
  EXPECT_EQ(move.x, 100);
  EXPECT_EQ(move.y, 200);
  int x = 0, y = 0;
  host->PointerPosition(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 200);
  host->SetPointerPosition(300, 400);
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kPointerMove, move));
  EXPECT_EQ(move.x, 300);
  EXPECT_EQ(move.y, 400);
  host->PointerPosition(x, y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 400);

  ASSERT_EQ(RunTool("xdotool click 3"), 0);
  InputEvent button;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kButtonDown, button));
  EXPECT_EQ(button.button, MouseButton::kRight);
  EXPECT_EQ(button.x, 300);
  EXPECT_EQ(button.y, 400);

  // The wheel's buttons are its notches, one event a press: 4 away from
  // the user, 5 towards.
  for (const auto& [click, delta] : {std::pair{4, 120}, std::pair{5, -120}}) {
    ASSERT_EQ(RunTool("xdotool click " + std::to_string(click)), 0);
    InputEvent wheel;
    ASSERT_TRUE(NextEventOfKind(*host, EventKind::kWheel, wheel));
    EXPECT_EQ(wheel.wheelDelta, delta);
    EXPECT_EQ(wheel.x, 300);
  }

  // Hidden, the saver lets go of the keyboard. The host's ungrab is sent,
  // but the server may still serve our grab first: ask until it is done.
  host->ShowSurface(surface, false);
  EXPECT_TRUE(WaitFor(
      [&] { return qor::testing::ProbeKeyboardGrab(viewer_) == GrabSuccess; }, kPatience));
}

#ifdef QOR_HAVE_XFIXES
// The pointer's image as the server shows it: ARGB, row 0 only, or empty
// when the cursor cannot be read.
std::vector<uint32_t> ShownCursorRow(Display* display, int& hotX, int& hotY) {
  std::vector<uint32_t> row;
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return row;
  hotX = image->xhot;
  hotY = image->yhot;
  for (int x = 0; x < image->width; ++x) row.push_back(static_cast<uint32_t>(image->pixels[x]));
  XFree(image);
  return row;
}

TEST_F(X11HostTest, CursorImagesAndTheHiddenCursor) {
  auto host = MakeHost();
  ASSERT_TRUE(host);
  ShowSaver(*host);
  ASSERT_EQ(RunTool("xdotool mousemove 500 400"), 0);

  // Row 0: a black pixel, a white one, then transparent; hot spot (1, 0).
  CursorImage image;
  for (uint8_t& b : image.andMask) b = 0xFF;
  image.andMask[0] = 0b00111111;
  image.xorMask[0] = 0b01000000;
  image.hotX = 1;
  host->SetCursorImage(&image);
  int hotX = -1, hotY = -1;
  std::vector<uint32_t> row;
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        row = ShownCursorRow(viewer_, hotX, hotY);
        return row.size() >= 3 && row[0] == 0xFF000000u;
      },
      kPatience));
  EXPECT_EQ(row[1], 0xFFFFFFFFu);
  EXPECT_EQ(row[2] >> 24, 0u);
  EXPECT_EQ(hotX, 1);
  EXPECT_EQ(hotY, 0);

  // Hidden: nothing of the pointer shows.
  host->SetCursorImage(nullptr);
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        row = ShownCursorRow(viewer_, hotX, hotY);
        for (uint32_t pixel : row) {
          if (pixel >> 24 != 0) return false;
        }
        return !row.empty();
      },
      kPatience));
}
#endif

TEST_F(X11HostTest, EmbeddedDrawsIntoTheLentWindowAndEndsWithIt) {
  std::string id;
  const Window lent = MakeLentWindow(id);

  auto host = MakeHost({"-window-id", id});
  ASSERT_TRUE(host);
  EXPECT_EQ(host->Screen().width, 320);
  EXPECT_EQ(host->Screen().height, 240);
  Surface* surface = ShowSaver(*host);
  EXPECT_EQ(surface->width, 320);
  SetPixel(surface, 5, 6, 0x123456);
  host->Present(surface);
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        return PixelOf(lent, 5, 6) == 0x123456;
      },
      kPatience));
  EXPECT_EQ(PixelOf(lent, 319, 239), 0u);  // the whole window is the saver's black

  // Embedded, the daemon owns the input: no grab.
  EXPECT_EQ(XGrabKeyboard(viewer_, DefaultRootWindow(viewer_), True, GrabModeAsync,
                          GrabModeAsync, CurrentTime),
            GrabSuccess);
  XUngrabKeyboard(viewer_, CurrentTime);

  XDestroyWindow(viewer_, lent);
  XSync(viewer_, False);
  InputEvent end;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kTerminate, end));
  EXPECT_EQ(end.exitCode, 0);
  // Drawing after the window is gone is harmless.
  SetPixel(surface, 1, 1, 0xFFFFFF);
  host->Present(surface);
  host->WaitUntil(host->NowMicros());
}

TEST_F(X11HostTest, AGrownLentWindowIsBlackBeyondThePicture) {
  std::string id;
  const Window lent = MakeLentWindow(id);
  auto host = MakeHost({"-window-id", id});
  ASSERT_TRUE(host);
  Surface* surface = ShowSaver(*host);
  SetPixel(surface, 319, 239, 0x123456);
  host->Present(surface);
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        return PixelOf(lent, 319, 239) == 0x123456;
      },
      kPatience));

  // The daemon makes its window larger: the server clears it to the
  // window's own white, and the saver paints the picture back and the rest
  // black.
  XResizeWindow(viewer_, lent, 400, 300);
  XSync(viewer_, False);
  EXPECT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        return PixelOf(lent, 399, 299) == 0 && PixelOf(lent, 399, 0) == 0 &&
               PixelOf(lent, 0, 299) == 0 && PixelOf(lent, 319, 239) == 0x123456;
      },
      kPatience));
  EXPECT_EQ(host->Screen().width, 400);
  EXPECT_EQ(host->Screen().height, 300);
  host->DestroySurface(surface);
}

// The X window named `title` among the root's children; 0 when none.
Window FindWindowNamed(Display* display, const std::string& title) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (title == name) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A format-32 property of `window`, each value's 32 bits; empty when it
// is missing.
std::vector<uint32_t> LongProperty(Display* display, Window window, const char* name) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  std::vector<uint32_t> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 16, False,
                         AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < items; ++i) values.push_back(static_cast<uint32_t>(longs[i]));
  }
  if (data != nullptr) XFree(data);
  return values;
}

TEST_F(X11HostTest, PopupsAreOverrideRedirectAndWindowsCarryTheIconAndClass) {
  auto host = MakeHost();
  ASSERT_TRUE(host);
  IconImage icon;
  icon.width = 2;
  icon.height = 1;
  icon.pixels = {0xFF000000u, 0x00FFFFFFu};
  SurfaceOptions ownerOptions;
  ownerOptions.title = "Qor Setup";
  ownerOptions.icon = &icon;
  Surface* owner = host->CreateSurface(ownerOptions, 100, 100, 400, 300);
  SurfaceOptions listOptions;
  listOptions.kind = SurfaceKind::kPopup;
  listOptions.title = "list";
  listOptions.owner = owner;
  Surface* list = host->CreateSurface(listOptions, 150, 150, 60, 100);
  host->ShowSurface(owner, true);
  host->ShowSurface(list, true);
  host->WaitUntil(host->NowMicros());
  XSync(viewer_, False);

  const Window ownerWindow = FindWindowNamed(viewer_, "Qor Setup");
  const Window listWindow = FindWindowNamed(viewer_, "list");
  ASSERT_NE(ownerWindow, 0u);
  ASSERT_NE(listWindow, 0u);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(viewer_, listWindow, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  ASSERT_TRUE(XGetWindowAttributes(viewer_, ownerWindow, &attributes));
  EXPECT_FALSE(attributes.override_redirect);
  // The pop-up is stacked above its owner.
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count);
  int ownerAt = -1, listAt = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == ownerWindow) ownerAt = static_cast<int>(i);
    if (children[i] == listWindow) listAt = static_cast<int>(i);
  }
  if (children != nullptr) XFree(children);
  EXPECT_GT(listAt, ownerAt);
  // The keyboard stays with the owner.
  EXPECT_TRUE(WaitFor(
      [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == ownerWindow;
      },
      kPatience));
  const std::vector<uint32_t> type = LongProperty(viewer_, listWindow, "_NET_WM_WINDOW_TYPE");
  ASSERT_EQ(type.size(), 1u);
  EXPECT_EQ(static_cast<Atom>(type[0]), XInternAtom(viewer_, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False));
  // The icon as _NET_WM_ICON: width, height, then 0xAARRGGBB a pixel.
  EXPECT_EQ(LongProperty(viewer_, ownerWindow, "_NET_WM_ICON"),
            (std::vector<uint32_t>{2, 1, 0xFF000000u, 0x00FFFFFFu}));
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(viewer_, ownerWindow, &hint));
  EXPECT_STREQ(hint.res_name, "qorscr");
  EXPECT_STREQ(hint.res_class, "Qorscr");
  XFree(hint.res_name);
  XFree(hint.res_class);
}

TEST_F(X11HostTest, WindowsAreUndecoratedTransientAndMovable) {
  auto host = MakeHost();
  ASSERT_TRUE(host);
  SurfaceOptions ownerOptions;
  ownerOptions.title = "Setup";
  Surface* owner = host->CreateSurface(ownerOptions, 100, 100, 400, 300);
  SurfaceOptions options;
  options.title = "Caf\xe9";  // code page 1252
  options.owner = owner;
  Surface* dialog = host->CreateSurface(options, 200, 150, 120, 80);
  host->ShowSurface(owner, true);
  host->ShowSurface(dialog, true);
  SetPixel(dialog, 3, 4, 0xABCDEF);
  host->Present(dialog);
  host->WaitUntil(host->NowMicros());

  const Window ownerWindow = FindWindowNamed(viewer_, "Setup");
  const Window window = FindWindowNamed(viewer_, "Caf\xe9");  // WM_NAME is Latin-1
  ASSERT_NE(ownerWindow, 0u);
  ASSERT_NE(window, 0u);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(viewer_, window, &attributes));
  EXPECT_FALSE(attributes.override_redirect);
  // No window manager runs here: the window shown last has the keyboard
  // (once the server has served the host's request).
  Window focus = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        int revert = 0;
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == window;
      },
      kPatience))
      << "focus 0x" << std::hex << focus;
  Window transientFor = 0;
  ASSERT_TRUE(XGetTransientForHint(viewer_, window, &transientFor));
  EXPECT_EQ(transientFor, ownerWindow);
  // The Motif hints ask for no decorations: flags 2, decorations 0.
  Atom motif = XInternAtom(viewer_, "_MOTIF_WM_HINTS", True);
  ASSERT_NE(motif, 0u);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(viewer_, window, motif, 0, 5, False, motif, &type, &format, &items,
                               &after, &data),
            Success);
  ASSERT_EQ(items, 5u);
  const long* hints = reinterpret_cast<const long*>(data);
  EXPECT_EQ(hints[0], 2);
  EXPECT_EQ(hints[2], 0);
  XFree(data);

  // Without a window manager the window is exactly where the layer put it.
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        return PixelOf(DefaultRootWindow(viewer_), 203, 154) == 0xABCDEF;
      },
      kPatience));
  // Moved and made larger: the pixels at its top-left go along.
  host->MoveSurface(dialog, 300, 250, 160, 90);
  EXPECT_EQ(dialog->width, 160);
  EXPECT_EQ(dialog->pixels[4 * dialog->stride + 3], 0xABCDEFu);
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        return PixelOf(DefaultRootWindow(viewer_), 303, 254) == 0xABCDEF;
      },
      kPatience));

  // A click in it comes in screen coordinates.
  ASSERT_EQ(RunTool("xdotool mousemove 310 260 click 1"), 0);
  InputEvent click;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kButtonDown, click));
  EXPECT_EQ(click.button, MouseButton::kLeft);
  EXPECT_EQ(click.x, 310);
  EXPECT_EQ(click.y, 260);

  // The window manager's close command arrives as Alt+F4.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(viewer_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(viewer_, "WM_DELETE_WINDOW", False));
  XSendEvent(viewer_, window, False, NoEventMask, &close);
  XSync(viewer_, False);
  std::vector<InputEvent> keys;
  InputEvent up;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kKeyUp, up, &keys));
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kKeyUp, up, &keys));
  std::vector<std::pair<EventKind, int>> got;
  for (const InputEvent& key : keys) {
    if (key.kind == EventKind::kKeyDown || key.kind == EventKind::kKeyUp) {
      got.emplace_back(key.kind, key.virtualKey);
    }
  }
  const std::vector<std::pair<EventKind, int>> altF4 = {{EventKind::kKeyDown, 0x12},
                                                        {EventKind::kKeyDown, 0x73},
                                                        {EventKind::kKeyUp, 0x73},
                                                        {EventKind::kKeyUp, 0x12}};
  EXPECT_EQ(got, altF4);

  host->DestroySurface(dialog);
  host->DestroySurface(owner);
  EXPECT_TRUE(WaitFor([&] { return FindWindowNamed(viewer_, "Setup") == 0; }, kPatience));
}

// On a dense screen the host scales ordinary windows: QORSCR_SCALE, else
// the desktop's Xft.dpi decides. A scaled window covers its pixels times
// the scale, each pixel a square of that side; pop-ups are left to the
// program and keep the keyboard where it was; the saver is never scaled.
TEST_F(X11HostTest, ScaledWindowsDoubleTheirPixelsPopUpsAreLeftAloneTheSaverIsNot) {
  {
    auto plain = MakeHost();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->WindowScale(), 1);
  }
  const char* resources = "Xft.antialias:\t1\nXft.dpi:\t192\n";
  XChangeProperty(viewer_, DefaultRootWindow(viewer_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                  static_cast<int>(std::strlen(resources)));
  XSync(viewer_, False);
  {
    auto dense = MakeHost();
    ASSERT_TRUE(dense);
    EXPECT_EQ(dense->WindowScale(), 2);
  }
  setenv("QORSCR_SCALE", "3", 1);
  auto host = MakeHost();
  unsetenv("QORSCR_SCALE");
  ASSERT_TRUE(host);
  EXPECT_EQ(host->WindowScale(), 3);

  SurfaceOptions options;
  options.title = "Scaled";
  options.scale = 2;
  Surface* dialog = host->CreateSurface(options, 100, 100, 50, 40);
  EXPECT_EQ(dialog->width, 50);
  EXPECT_EQ(dialog->scale, 2);
  host->ShowSurface(dialog, true);
  SetPixel(dialog, 3, 4, 0xABCDEF);
  host->Present(dialog);
  const Window window = FindWindowNamed(viewer_, "Scaled");
  ASSERT_NE(window, 0u);
  auto shows = [&](int x, int y, uint32_t colour) {
    return WaitFor(
        [&] {
          host->WaitUntil(host->NowMicros());
          return PixelOf(DefaultRootWindow(viewer_), x, y) == colour;
        },
        kPatience);
  };
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(viewer_, window, &attributes));
  EXPECT_EQ(attributes.width, 100);
  EXPECT_EQ(attributes.height, 80);
  for (const auto& [x, y] : {std::pair{106, 108}, {107, 108}, {106, 109}, {107, 109}}) {
    EXPECT_TRUE(shows(x, y, 0xABCDEF)) << x << "," << y;
  }
  EXPECT_NE(PixelOf(DefaultRootWindow(viewer_), 108, 108), 0xABCDEFu);
  EXPECT_NE(PixelOf(DefaultRootWindow(viewer_), 106, 110), 0xABCDEFu);
  // Moved and grown, it keeps its pixels and their size.
  host->MoveSurface(dialog, 200, 150, 60, 40);
  host->Present(dialog);
  EXPECT_TRUE(shows(207, 159, 0xABCDEF));
  ASSERT_TRUE(XGetWindowAttributes(viewer_, window, &attributes));
  EXPECT_EQ(attributes.width, 120);

  int revert = 0;
  Window focus = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == window;
      },
      kPatience));
  SurfaceOptions popupOptions;
  popupOptions.kind = SurfaceKind::kPopup;
  popupOptions.title = "Menu";
  popupOptions.owner = dialog;
  popupOptions.scale = 2;
  Surface* popup = host->CreateSurface(popupOptions, 210, 160, 30, 20);
  host->ShowSurface(popup, true);
  host->WaitUntil(host->NowMicros());
  const Window menu = FindWindowNamed(viewer_, "Menu");
  ASSERT_NE(menu, 0u);
  ASSERT_TRUE(XGetWindowAttributes(viewer_, menu, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  EXPECT_EQ(attributes.width, 60);
  XGetInputFocus(viewer_, &focus, &revert);
  EXPECT_EQ(focus, window);
  // While it is open a press anywhere is the program's, so that the
  // pop-up can close on it.
  ASSERT_EQ(RunTool("xdotool mousemove 900 700 click 1"), 0);
  InputEvent press;
  ASSERT_TRUE(NextEventOfKind(*host, EventKind::kButtonDown, press));
  EXPECT_EQ(press.x, 900);
  EXPECT_EQ(press.y, 700);
  host->ShowSurface(popup, false);

  SurfaceOptions saverOptions;
  saverOptions.kind = SurfaceKind::kSaver;
  saverOptions.scale = 2;
  Surface* saver = host->CreateSurface(saverOptions, 0, 0, kWidth, kHeight);
  EXPECT_EQ(saver->scale, 1);
  EXPECT_EQ(saver->width, kWidth);
}

TEST_F(X11HostTest, WindowsShownOverTheSaverAreOverrideRedirect) {
  auto host = MakeHost();
  ASSERT_TRUE(host);
  Surface* saver = ShowSaver(*host);
  // A report without an owner, while the saver covers the screen.
  SurfaceOptions reportOptions;
  reportOptions.title = "Report";
  Surface* report = host->CreateSurface(reportOptions, 100, 100, 200, 100);
  host->ShowSurface(report, true);
  SurfaceOptions promptOptions;
  promptOptions.title = "Prompt";
  promptOptions.owner = saver;
  Surface* prompt = host->CreateSurface(promptOptions, 300, 200, 200, 100);
  SurfaceOptions boxOptions;
  boxOptions.title = "Box";
  boxOptions.owner = prompt;
  Surface* box = host->CreateSurface(boxOptions, 350, 250, 100, 50);
  host->ShowSurface(prompt, true);
  host->ShowSurface(box, true);

  const Window promptWindow = FindWindowNamed(viewer_, "Prompt");
  const Window boxWindow = FindWindowNamed(viewer_, "Box");
  const Window reportWindow = FindWindowNamed(viewer_, "Report");
  ASSERT_NE(promptWindow, 0u);
  ASSERT_NE(boxWindow, 0u);
  ASSERT_NE(reportWindow, 0u);
  for (const Window window : {promptWindow, boxWindow, reportWindow}) {
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(viewer_, window, &attributes));
    EXPECT_TRUE(attributes.override_redirect);
    EXPECT_EQ(attributes.map_state, IsViewable);
  }
  // Stacked above the saver, the box on top, and the box has the keyboard.
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count));
  ASSERT_GE(count, 2u);
  EXPECT_EQ(children[count - 1], boxWindow);
  EXPECT_EQ(children[count - 2], promptWindow);
  XFree(children);
  Window focus = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        int revert = 0;
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == boxWindow;
      },
      kPatience));

  // Once the saver is gone, a new window is an ordinary managed one again.
  host->DestroySurface(saver);
  SurfaceOptions laterOptions;
  laterOptions.title = "Later";
  host->CreateSurface(laterOptions, 100, 100, 200, 100);
  XSync(viewer_, False);
  Window later = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        host->WaitUntil(host->NowMicros());
        later = FindWindowNamed(viewer_, "Later");
        return later != 0;
      },
      kPatience));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(viewer_, later, &attributes));
  EXPECT_FALSE(attributes.override_redirect);
}

TEST_F(X11HostTest, UnusableDisplaysAndWindowsAreOneLineErrors) {
  struct Case {
    const char* display;  // null: unset
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {nullptr, {}, "no X display (DISPLAY is not set)"},
      {":987", {}, "cannot open X display \":987\""},
      {"", {"-window-id", "0x7ffffe"}, "there is no window 0x7ffffe on the display"},
      {"", {"-window-id", "x"}, "not a window number (decimal or 0x hex): \"x\""},
  };
  for (const Case& c : cases) {
    if (c.display == nullptr) {
      unsetenv("DISPLAY");
    } else if (*c.display != '\0') {
      setenv("DISPLAY", c.display, 1);
    } else {
      setenv("DISPLAY", server_.Name().c_str(), 1);
    }
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "qorscr");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    std::string error;
    EXPECT_EQ(CreateX11Host(static_cast<int>(argv.size()), argv.data(), &error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

// On displays of 15, 16 and 30 bits the windows show our pixels in the
// display's format, scaled or not, with and without shared memory; a
// pseudo-colour display is refused in one line.
TEST(X11HostDepths, WindowsShowOurPixelsInTheDisplaysFormat) {
  struct Case {
    int depth;
    uint32_t shown;  // 0xABCDEF as the display holds it
  };
  const Case cases[] = {{15, 0x573D}, {16, 0xAE7D}, {30, 0x2AECDFBF}};
  for (const Case& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth));
    testing::XvfbServer server;
    std::string why;
    if (!server.Start(320, 240, why, 0, c.depth)) GTEST_SKIP() << why;
    setenv("DISPLAY", server.Name().c_str(), 1);
    Display* viewer = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(viewer, nullptr);
    for (const char* shm : {"0", "1"}) {
      setenv("QORSCR_NO_SHM", shm, 1);
      char name[] = "qorscr";
      char* argv[] = {name, nullptr};
      std::string error;
      auto host = CreateX11Host(1, argv, &error);
      ASSERT_TRUE(host) << error;
      for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", without shared memory " + shm);
        SurfaceOptions options;
        options.title = "Deep";
        options.scale = scale;
        Surface* window = host->CreateSurface(options, 100, 100, 50, 40);
        host->ShowSurface(window, true);
        SetPixel(window, 3, 4, 0xABCDEF);
        host->Present(window);
        const int x = 100 + 3 * scale, y = 100 + 4 * scale;
        uint32_t pixel = 0;
        EXPECT_TRUE(WaitFor(
            [&] {
              host->WaitUntil(host->NowMicros());
              XImage* image =
                  XGetImage(viewer, DefaultRootWindow(viewer), x, y, 1, 1, AllPlanes, ZPixmap);
              if (image == nullptr) return false;
              pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0));
              XDestroyImage(image);
              return pixel == c.shown;
            },
            kPatience))
            << std::hex << pixel;
        host->DestroySurface(window);
      }
    }
    unsetenv("QORSCR_NO_SHM");
    XCloseDisplay(viewer);
  }
  testing::XvfbServer pseudo;
  std::string why;
  if (!pseudo.Start(320, 240, why, 0, 8)) GTEST_SKIP() << why;
  setenv("DISPLAY", pseudo.Name().c_str(), 1);
  char name[] = "qorscr";
  char* argv[] = {name, nullptr};
  std::string error;
  EXPECT_EQ(CreateX11Host(1, argv, &error), nullptr);
  EXPECT_EQ(error, "X display \"" + pseudo.Name() +
                       "\" has no TrueColor visual of depth 15, 16, 24 or 30 (pseudo-colour is "
                       "not supported)");
}

#ifdef QOR_X11_PROBE
// The whole-process endings, with a small program on the host.
class X11HostProcessTest : public X11HostTest {
 protected:
  void StartProbe(std::vector<std::string> args = {}) {
    args.insert(args.begin(), QOR_X11_PROBE);
    ASSERT_TRUE(probe_.Start(args, {"DISPLAY=" + server_.Name()}));
    ASSERT_TRUE(WaitFor([&] { return probe_.Output().find("ready\n") != std::string::npos ||
                                     !probe_.Running(); },
                        kPatience));
    ASSERT_TRUE(probe_.Running()) << probe_.Errors();
  }

  ChildProcess probe_;
};

TEST_F(X11HostProcessTest, SigtermEndsWithExitCodeZero) {
  StartProbe();
  probe_.Kill(SIGTERM);
  int code = -1;
  ASSERT_TRUE(probe_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(probe_.Errors(), "");
}

TEST_F(X11HostProcessTest, AKeyboardHeldElsewhereIsReportedAndTheRunGoesOn) {
  ASSERT_EQ(XGrabKeyboard(viewer_, DefaultRootWindow(viewer_), True, GrabModeAsync,
                          GrabModeAsync, CurrentTime),
            GrabSuccess);
  XSync(viewer_, False);
  StartProbe();  // ready only after the grab has been given up
  EXPECT_EQ(probe_.Errors(),
            "x11_host_probe: could not grab the keyboard (another program holds it); trying "
            "again until it can, and until then keys go to that program\n");
  probe_.Kill(SIGTERM);
  int code = -1;
  ASSERT_TRUE(probe_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
}

TEST_F(X11HostProcessTest, LostDisplayEndsWithOneLine) {
  StartProbe();
  // Our own connection would die with the server too.
  XCloseDisplay(viewer_);
  viewer_ = nullptr;
  server_.Stop();
  int code = -1;
  ASSERT_TRUE(probe_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(probe_.Errors(), "x11_host_probe: lost the connection to the X display\n");
}
#endif

}  // namespace
}  // namespace qor::host
