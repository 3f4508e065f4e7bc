// The real saver under Xvfb: started as a user or a screen-saver daemon
// would start it, driven with xdotool, checked with xwd screenshots.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/x11/child_process.h"
#include "tests/x11/screenshot.h"
#include "tests/x11/xvfb_server.h"

namespace qor::test {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kPatience = 30.0;  // seconds; only reached when something is broken

// The test looks at windows that the saver may destroy between two requests
// (a tree listed, then each child asked about); Xlib's own handler would end
// the whole test on the BadWindow that follows.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class QorscrDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string saver = QORSCR_PATH;
    if (saver.empty() || access(saver.c_str(), X_OK) != 0) {
      GTEST_SKIP() << "the qorscr program is not built yet";
    }
    if (!HaveProgram("xdotool") || !HaveProgram("xwd")) {
      GTEST_SKIP() << "xdotool and xwd are needed";
    }
    std::string why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;
    viewer_ = XOpenDisplay(server_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    XSetErrorHandler(IgnoreXError);
    // A white desktop, so that the saver's black shows where it covers it.
    XSetWindowBackground(viewer_, DefaultRootWindow(viewer_), 0xFFFFFF);
    XClearWindow(viewer_, DefaultRootWindow(viewer_));
    XSync(viewer_, False);
    // A Windows directory of the test's own, with known settings: one
    // colour, short morphs, no new picture for ten minutes, no password.
    char dir[] = "/tmp/qorscr-display-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    windowsDir_ = dir;
    std::ofstream ini(windowsDir_ + "/CONTROL.INI", std::ios::binary);
    ini << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n";
  }

  void TearDown() override {
    if (viewer_ != nullptr) XCloseDisplay(viewer_);
    if (!windowsDir_.empty()) {
      unlink((windowsDir_ + "/CONTROL.INI").c_str());
      rmdir(windowsDir_.c_str());
    }
  }

  void StartSaver(std::vector<std::string> args = {}) {
    args.insert(args.begin(), QORSCR_PATH);
    ASSERT_TRUE(saver_.Start(args, {"DISPLAY=" + server_.Name(), "QORSCR_HOST=x11",
                                    "QORSCR_WINDIR=" + windowsDir_}));
  }

  // The saver's window: viewable, override-redirect, covering the screen.
  bool SaverWindowShown() {
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count)) {
      return false;
    }
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(viewer_, children[i], &a) && a.map_state == IsViewable &&
          a.override_redirect && a.x == 0 && a.y == 0 && a.width == kWidth &&
          a.height == kHeight) {
        found = true;
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  void WaitForSaverWindow() {
    ASSERT_TRUE(WaitFor([&] { return SaverWindowShown() || !saver_.Running(); }, kPatience));
    ASSERT_TRUE(saver_.Running()) << saver_.Errors();
  }

  // xwd gives up when a window it reads goes away under it (the saver
  // replaces its first window as it covers the screen): take it again. A
  // screenshot that never comes is a failure with a full-size image of a
  // colour no screen shows, so the checks that follow fail rather than crash.
  Screenshot Shot() {
    Screenshot shot;
    std::string why;
    EXPECT_TRUE(WaitFor([&] { return TakeScreenshot(server_.Name(), shot, why); }, kPatience))
        << why;
    if (shot.width != kWidth || shot.height != kHeight) {
      shot.width = kWidth;
      shot.height = kHeight;
      shot.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0x1000000u);
    }
    return shot;
  }

  int Xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + server_.Name() + " xdotool " + args).c_str());
  }

  void ExpectExitCode(int expected) {
    int code = -1;
    ASSERT_TRUE(saver_.WaitForExit(kPatience, code)) << "the saver did not end";
    EXPECT_EQ(code, expected) << saver_.Errors();
  }

  XvfbServer server_;
  Display* viewer_ = nullptr;
  std::string windowsDir_;
  ChildProcess saver_;
};

// Every pixel of the screen's outer rows and columns; the fractal keeps to
// a box around the centre, so there only the saver's black can show.
bool EdgesAreBlack(const Screenshot& shot) {
  for (int x = 0; x < shot.width; ++x) {
    if (shot.At(x, 0) != 0 || shot.At(x, shot.height - 1) != 0) return false;
  }
  for (int y = 0; y < shot.height; ++y) {
    if (shot.At(0, y) != 0 || shot.At(shot.width - 1, y) != 0) return false;
  }
  return true;
}

TEST_F(QorscrDisplayTest, CoversTheScreenHoldsTheKeyboardAndEndsOnAKey) {
  ASSERT_FALSE(EdgesAreBlack(Shot()));
  StartSaver();
  WaitForSaverWindow();
  ASSERT_TRUE(WaitFor([&] { return EdgesAreBlack(Shot()); }, kPatience));
  // The grab follows the map at once; no other client gets the keyboard.
  EXPECT_TRUE(WaitFor(
      [&] {
        const int status = XGrabKeyboard(viewer_, DefaultRootWindow(viewer_), True,
                                         GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess) XUngrabKeyboard(viewer_, CurrentTime);
        return status == AlreadyGrabbed;
      },
      kPatience));
  ASSERT_EQ(Xdotool("key a"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(saver_.Errors(), "");
}

TEST_F(QorscrDisplayTest, FirstSmallMoveIsIgnoredTheSecondEndsIt) {
  StartSaver();
  WaitForSaverWindow();
  ASSERT_EQ(Xdotool("mousemove_relative 1 0"), 0);
  // A move that must not end the saver cannot be waited for; give the
  // saver half a second to end wrongly, checking all the while.
  EXPECT_FALSE(WaitFor([&] { return !saver_.Running(); }, 0.5));
  ASSERT_EQ(Xdotool("mousemove_relative 1 0"), 0);
  ExpectExitCode(0);
}

TEST_F(QorscrDisplayTest, WindowIdDrawsIntoThatWindowAndEndsWithIt) {
  const Window lent = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 50, 60, 320, 240,
                                          0, 0, 0xFFFFFF);
  XMapWindow(viewer_, lent);
  XSync(viewer_, False);
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(lent));
  ASSERT_TRUE(WaitFor([&] { return Shot().At(50, 60) == 0xFFFFFF; }, kPatience));

  StartSaver({"-window-id", id});
  // The white window turns the saver's black, corner to corner; the screen
  // around it is untouched and the saver has no window of its own.
  ASSERT_TRUE(WaitFor(
      [&] {
        const Screenshot shot = Shot();
        return shot.At(50, 60) == 0 && shot.At(369, 299) == 0;
      },
      kPatience))
      << saver_.Errors();
  EXPECT_FALSE(SaverWindowShown());
  EXPECT_NE(Shot().At(49, 59), 0u);

  XDestroyWindow(viewer_, lent);
  XSync(viewer_, False);
  ExpectExitCode(0);
}

// The saver ends through its loop, then by the signal itself: a daemon
// reads an exit code after its SIGTERM, even 0, as an abnormal end.
TEST_F(QorscrDisplayTest, RootModeEndsOnSigtermByThatSignal) {
  StartSaver({"-root"});
  ASSERT_TRUE(WaitFor([&] { return EdgesAreBlack(Shot()) || !saver_.Running(); }, kPatience));
  ASSERT_TRUE(saver_.Running()) << saver_.Errors();
  saver_.Kill(SIGTERM);
  ExpectExitCode(128 + SIGTERM);
  EXPECT_EQ(saver_.Errors(), "");
}

// The top-level window named `title`: its place when viewable, else false.
bool FindViewableWindow(Display* display, const char* title, XWindowAttributes& found) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  bool viewable = false;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && !viewable; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      viewable = std::string(name) == title && XGetWindowAttributes(display, children[i], &found) &&
                 found.map_state == IsViewable;
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return viewable;
}

TEST_F(QorscrDisplayTest, SetupDialogIsAWindowOfItsOwnMovedByItsCaption) {
  StartSaver({"/c"});
  XWindowAttributes setup{};
  ASSERT_TRUE(WaitFor([&] { return FindViewableWindow(viewer_, "Qor Setup", setup); },
                      kPatience))
      << saver_.Errors();
  EXPECT_FALSE(setup.override_redirect);  // a managed window, without decorations
  const int x = setup.x;
  const int y = setup.y;
  // Dragged by its caption 100 pixels right and down.
  ASSERT_EQ(Xdotool("mousemove " + std::to_string(x + 100) + " " + std::to_string(y + 12) +
                    " mousedown 1 mousemove " + std::to_string(x + 150) + " " +
                    std::to_string(y + 50) + " mousemove " + std::to_string(x + 200) + " " +
                    std::to_string(y + 112) + " mouseup 1"),
            0);
  EXPECT_TRUE(WaitFor(
      [&] {
        return FindViewableWindow(viewer_, "Qor Setup", setup) && setup.x == x + 100 &&
               setup.y == y + 100;
      },
      kPatience))
      << "at " << setup.x << "," << setup.y;
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
}

#ifdef QOR_HAVE_FRACTAL_WINDOW
TEST_F(QorscrDisplayTest, AfterTheFirstMorphOnlyTheDrawingColourIsLit) {
  StartSaver();
  WaitForSaverWindow();
  // The first morph takes six frames; then the picture rests for ten
  // minutes. Two equal screenshots with lit pixels mean it has ended.
  Screenshot shot;
  ASSERT_TRUE(WaitFor(
      [&] {
        Screenshot previous = shot;
        shot = Shot();
        bool lit = false;
        for (uint32_t p : shot.pixels) lit = lit || p != 0;
        return lit && previous.pixels == shot.pixels;
      },
      kPatience));
  int lit = 0;
  for (uint32_t pixel : shot.pixels) {
    if (pixel == 0) continue;
    ++lit;
    ASSERT_EQ(pixel, 0xFFFF00u);  // "Drawing Color" 65535 is yellow
  }
  EXPECT_GT(lit, 0);
  EXPECT_LE(lit, 1000);
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
}
#else
TEST_F(QorscrDisplayTest, AfterTheFirstMorphOnlyTheDrawingColourIsLit) {
  GTEST_SKIP() << "the fractal window is not built yet";
}
#endif

}  // namespace
}  // namespace qor::test
