// SPDX-License-Identifier: MIT
#include "tests/display/qorscr_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace qor::testing {
namespace {

// The test looks at windows that the saver may destroy between two requests
// (a tree listed, then each child asked about); Xlib's own handler would end
// the whole test on the BadWindow that follows.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// GTEST_SKIP and a failed ASSERT return from this function only. A derived SetUp that calls it
// must test IsSkipped() and HasFatalFailure() before going on, since viewer_ may still be null.
void QorscrDisplayTest::SetUp() {
  if (!HaveProgram("xdotool") || !HaveProgram("xwd")) {
    GTEST_SKIP() << "xdotool and xwd are needed";
  }
  std::string why;
  // Dpi() is virtual, so a derived class sets the density before the server starts.
  if (!server_.Start(kWidth, kHeight, why, Dpi())) GTEST_SKIP() << why;
  viewer_ = XOpenDisplay(server_.Name().c_str());
  ASSERT_NE(viewer_, nullptr);
  XSetErrorHandler(IgnoreXError);
  // A white desktop, so that the saver's black shows where it covers it.
  XSetWindowBackground(viewer_, DefaultRootWindow(viewer_), 0xFFFFFF);
  // A new background paints nothing by itself; clearing the window does. The XSync then has the
  // server finish both before another client looks.
  XClearWindow(viewer_, DefaultRootWindow(viewer_));
  XSync(viewer_, False);
  ASSERT_FALSE(windowsDir_.Path().empty());
  WriteSettings({"MaxPoints=1000", "Drawing Color=65535", "Random Color=0", "Morph Steps=5",
                 "Timer Interval=600", "Random Mutations=1", "PWProtected=0", "Password="});
}

void QorscrDisplayTest::TearDown() {
  // TearDown runs after a skipped or failed SetUp too, when viewer_ can be null. Closing here
  // comes before server_ is destroyed.
  if (viewer_ != nullptr) XCloseDisplay(viewer_);
}

void QorscrDisplayTest::ExpectFirstPictureLit() {
  // Two equal screenshots with lit pixels mean the morph has ended.
  Screenshot shot;
  // The first pass cannot succeed, as `previous` is still empty then. Shot's filler image counts
  // as lit, so it ends the wait and fails the colour check below.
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
    // The setting keeps red in its low byte: 65535 is 0x00FFFF, red 255 and green 255, which a
    // screenshot's red-first pixel gives as 0xFFFF00.
    ASSERT_EQ(pixel, 0xFFFF00u);  // "Drawing Color" 65535 is yellow
  }
  EXPECT_GT(lit, 0);
  EXPECT_LE(lit, 1000);
}

void QorscrDisplayTest::WriteSettings(const std::vector<std::string>& lines) {
  std::string ini = "[Screen Saver.Qor Fractals]\r\n";
  // Nothing is merged with earlier settings: a key missing from `lines` is missing from the file.
  for (const std::string& line : lines) ini += line + "\r\n";
  windowsDir_.WriteFile("CONTROL.INI", ini);
}

void QorscrDisplayTest::StartSaver(std::vector<std::string> args, const std::vector<int>& blocked) {
  args.insert(args.begin(), QORSCR_PATH);
  ASSERT_TRUE(saver_.Start(args,
                           {"DISPLAY=" + server_.Name(), "QORSCR_HOST=x11",
                            "QORSCR_WINDIR=" + windowsDir_.Path()},
                           blocked));
}

bool QorscrDisplayTest::SaverWindowShown() {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count)) {
    return false;
  }
  bool found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    // A window destroyed since the listing makes XGetWindowAttributes return 0, and `a` is then
    // not read.
    if (XGetWindowAttributes(viewer_, children[i], &a) && a.map_state == IsViewable &&
        a.override_redirect && a.x == 0 && a.y == 0 && a.width == kWidth && a.height == kHeight) {
      found = true;
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

void QorscrDisplayTest::WaitForSaverWindow() {
  // A saver that dies ends the wait at once; the second check then reports its errors.
  ASSERT_TRUE(WaitFor([&] { return SaverWindowShown() || !saver_.Running(); }, kPatience));
  ASSERT_TRUE(saver_.Running()) << saver_.Errors();
}

Screenshot QorscrDisplayTest::Shot() {
  Screenshot shot;
  std::string why;
  EXPECT_TRUE(WaitFor([&] { return TakeScreenshot(server_.Name(), shot, why); }, kPatience))
      << why;
  if (shot.width != kWidth || shot.height != kHeight) {
    shot.width = kWidth;
    shot.height = kHeight;
    // The filler lies above 24 bits, so it equals neither black (0) nor white (0xFFFFFF).
    shot.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0x1000000u);
  }
  return shot;
}

int QorscrDisplayTest::Xdotool(const std::string& args) {
  // The shell parses `args`, so its quoting rules apply. The result is a wait status, not an exit
  // code: compare it with 0 only.
  return std::system(("DISPLAY=" + server_.Name() + " xdotool " + args).c_str());
}

void QorscrDisplayTest::ExpectExitCode(int expected) {
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code)) << "the saver did not end";
  EXPECT_EQ(code, expected) << saver_.Errors();
}

// An uncovered edge shows the white desktop and gives false. An image of no width and no height
// gives true, as neither loop runs.
bool EdgesAreBlack(const Screenshot& shot) {
  for (int x = 0; x < shot.width; ++x) {
    if (shot.At(x, 0) != 0 || shot.At(x, shot.height - 1) != 0) return false;
  }
  for (int y = 0; y < shot.height; ++y) {
    if (shot.At(0, y) != 0 || shot.At(shot.width - 1, y) != 0) return false;
  }
  return true;
}

}  // namespace qor::testing
