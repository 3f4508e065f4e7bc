// SPDX-License-Identifier: MIT
// The saver on two monitors of different sizes: Xephyr, inside a private
// Xvfb, with two Xinerama heads, 1280x1024 at (0, 0) and 1024x768 at
// (1280, 0). Each head shows a picture of its own, pixel for pixel the
// headless screen's picture for that head's size and that monitor's seed;
// the unlock prompt sits centred on the primary head while the other keeps
// its picture; a key or the pointer on either ends both; on the root (as
// a daemon starts it) each head has its picture too; one picture across
// both is the old one. And two X screens of one display: each its picture.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <signal.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "tests/support/child_process.h"
#include "tests/support/screenshot.h"
#include "tests/support/shown_window.h"
#include "tests/support/temp_windows_directory.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/monitor_pictures.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

constexpr double kPatience = 30.0;  // seconds; only reached when something is broken
constexpr int kRootWidth = 2304;
constexpr int kRootHeight = 1024;

std::string StoredForm(const char* typed) {
  char buffer[64] = {};
  std::strncpy(buffer, typed, sizeof buffer - 1);
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

class SeveralMonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!host_.Start(2400, 1100, why)) GTEST_SKIP() << why;
    if (!HaveProgram("xwd")) GTEST_SKIP() << "xwd is not installed";
    if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    if (!xephyr_.StartXephyr(host_.Name(),
                             {"+xinerama", "-screen", "1280x1024", "-screen", "1024x768"}, why)) {
      GTEST_SKIP() << why;
    }
    viewer_ = XOpenDisplay(xephyr_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    ASSERT_EQ(DisplayWidth(viewer_, 0), kRootWidth);
    ASSERT_EQ(DisplayHeight(viewer_, 0), kRootHeight);
    unsetenv("XSCREENSAVER_WINDOW");
    unsetenv("QORSCR_ONE_PICTURE");
  }

  void TearDown() override {
    if (saver_.Running()) saver_.Kill(SIGKILL);
    if (viewer_ != nullptr) XCloseDisplay(viewer_);
  }

  void WriteSettings(const std::vector<std::string>& lines) {
    std::string text = "[Screen Saver.Qor Fractals]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    windows_.WriteFile("CONTROL.INI", text);
  }

  // One colour, a short first morph, then no new picture for ten minutes.
  void WriteRestingSettings(const std::vector<std::string>& more = {}) {
    std::vector<std::string> lines = {"MaxPoints=1000", "Drawing Color=65535", "Random Color=0",
                                      "Morph Steps=5", "Timer Interval=600"};
    lines.insert(lines.end(), more.begin(), more.end());
    WriteSettings(lines);
  }

  void StartSaver(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {QORSCR_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_TRUE(saver_.Start(argv, {"DISPLAY=" + xephyr_.Name(), "QORSCR_HOST=x11",
                                    std::string("QORSCR_TIME_OF_DAY=") + kClock,
                                    "QORSCR_WINDIR=" + windows_.Path()}));
  }

  std::vector<uint32_t> Render(int width, int height, uint32_t seed) {
    return HeadPicture(width, height, seed, windows_.PathOf("unused.png"));
  }

  Screenshot Shot() {
    Screenshot shot;
    std::string why;
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (TakeScreenshot(xephyr_.Name(), shot, why)) return shot;
    }
    ADD_FAILURE() << why;
    return shot;
  }

  // How many pixels of the area `head` differ from `picture`, counting the
  // pixels on a head alone: the part of the root below the smaller head is
  // on no monitor, and a screenshot of it shows nothing anyone sees.
  static int Differences(const Screenshot& shot, const Head& head,
                         const std::vector<uint32_t>& picture) {
    if (shot.width != kRootWidth || picture.size() != size_t(head.width) * head.height) return -1;
    const auto onAHead = [](int x, int y) {
      for (const Head& h : {kPrimary, kSecond}) {
        if (x >= h.x && x < h.x + h.width && y >= h.y && y < h.y + h.height) return true;
      }
      return false;
    };
    int differ = 0;
    for (int y = 0; y < head.height; ++y) {
      for (int x = 0; x < head.width; ++x) {
        if (!onAHead(head.x + x, head.y + y)) continue;
        differ += (shot.At(head.x + x, head.y + y) & 0xFFFFFF) !=
                  picture[static_cast<size_t>(y) * head.width + x];
      }
    }
    return differ;
  }

  bool WindowShown(const char* title, XWindowAttributes& found) {
    return TopLevelShown(viewer_, title, found);
  }

  int Xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + xephyr_.Name() + " xdotool " + args).c_str());
  }

  XvfbServer host_;
  XvfbServer xephyr_;
  Display* viewer_ = nullptr;
  TemporaryWindowsDirectory windows_;
  ChildProcess saver_;
};

TEST_F(SeveralMonitorsTest, EachHeadShowsItsOwnPictureAndInputOnEitherEndsBoth) {
  WriteRestingSettings();
  const std::vector<uint32_t> primary = Render(kPrimary.width, kPrimary.height, kPrimarySeed);
  const std::vector<uint32_t> second = Render(kSecond.width, kSecond.height, kSecondSeed);
  ASSERT_NE(primary, Render(kPrimary.width, kPrimary.height, kSecondSeed));

  struct Wake {
    const char* what;
    std::string input;
  };
  // The pointer starts on the primary head; the first move away from there
  // is never counted, the second wakes.
  const Wake wakes[] = {
      {"a key on the primary head", "mousemove 10 10 key space"},
      {"a key on the second head", "mousemove 1300 10 key space"},
      {"the pointer moved on the second head", "mousemove 1400 100 sleep 0.1 mousemove 1500 200"},
  };
  for (const Wake& wake : wakes) {
    SCOPED_TRACE(wake.what);
    ASSERT_EQ(Xdotool("mousemove 20 20"), 0);
    StartSaver();
    Screenshot shot;
    EXPECT_TRUE(WaitFor([&] {
      shot = Shot();
      return Differences(shot, kPrimary, primary) == 0 && Differences(shot, kSecond, second) == 0;
    }, kPatience)) << Differences(shot, kPrimary, primary) << " and "
                   << Differences(shot, kSecond, second) << " pixels differ";
    const std::vector<pid_t> runs = ChildrenOf(saver_.Pid());
    ASSERT_EQ(runs.size(), 1u) << "one run for the second monitor";

    ASSERT_EQ(Xdotool(wake.input), 0);
    int code = -1;
    ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(WaitFor([&] { return ProcessEnded(runs[0]); }, kPatience));
    XWindowAttributes saver{};
    EXPECT_FALSE(WindowShown("ScreenSaver", saver));
  }
}

TEST_F(SeveralMonitorsTest, ThePromptIsCentredOnThePrimaryHeadWhileTheOtherKeepsItsPicture) {
  WriteRestingSettings({"PWProtected=1", "Password=" + StoredForm("secret")});
  const std::vector<uint32_t> second = Render(kSecond.width, kSecond.height, kSecondSeed);
  StartSaver();
  Screenshot shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = Shot();
    return Differences(shot, kSecond, second) == 0;
  }, kPatience));

  // Woken from the second head.
  ASSERT_EQ(Xdotool("mousemove 1500 300 key space"), 0);
  XWindowAttributes prompt{};
  ASSERT_TRUE(WaitFor([&] { return WindowShown("Qor Screen Saver", prompt); }, kPatience));
  // The description's centring on the primary head: half its size less
  // half the prompt's, in 16-bit division.
  EXPECT_EQ(prompt.x, kPrimary.x + kPrimary.width / 2 - prompt.width / 2);
  EXPECT_EQ(prompt.y, kPrimary.y + kPrimary.height / 2 - prompt.height / 2);
  shot = Shot();
  EXPECT_EQ(Differences(shot, kSecond, second), 0);

  ASSERT_EQ(Xdotool("type --delay 20 secret"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
}

TEST_F(SeveralMonitorsTest, ASaverWindowDestroyedByAnotherClientComesBackWithBothPictures) {
  WriteRestingSettings();
  const std::vector<uint32_t> primary = Render(kPrimary.width, kPrimary.height, kPrimarySeed);
  const std::vector<uint32_t> second = Render(kSecond.width, kSecond.height, kSecondSeed);
  StartSaver();
  Screenshot shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = Shot();
    return Differences(shot, kPrimary, primary) == 0 && Differences(shot, kSecond, second) == 0;
  }, kPatience));
  const std::vector<pid_t> before = ChildrenOf(saver_.Pid());
  ASSERT_EQ(before.size(), 1u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(WindowShown("ScreenSaver", attributes));
  Window saverWindow = 0;
  {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children,
                           &count));
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      if (XFetchName(viewer_, children[i], &name) && name != nullptr) {
        if (std::strcmp(name, "ScreenSaver") == 0) saverWindow = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  ASSERT_NE(saverWindow, 0u);
  XDestroyWindow(viewer_, saverWindow);
  XSync(viewer_, False);

  // A new run draws the second monitor's picture, numbered on: seed
  // 2 x 65536 above the primary's.
  const std::vector<uint32_t> again =
      Render(kSecond.width, kSecond.height, kPrimarySeed + (2u << 16));
  EXPECT_TRUE(WaitFor([&] {
    shot = Shot();
    return Differences(shot, kPrimary, primary) == 0 && Differences(shot, kSecond, again) == 0;
  }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(before[0]); }, kPatience));
  const std::vector<pid_t> after = ChildrenOf(saver_.Pid());
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(Xdotool("key space"), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(after[0]); }, kPatience));
}

TEST_F(SeveralMonitorsTest, OnTheRootEachHeadItsPictureAndSigtermEndsBoth) {
  WriteRestingSettings();
  const std::vector<uint32_t> primary = Render(kPrimary.width, kPrimary.height, kPrimarySeed);
  const std::vector<uint32_t> second = Render(kSecond.width, kSecond.height, kSecondSeed);
  // As a daemon starts its modules on a desktop of several monitors.
  StartSaver({"-root"});
  Screenshot shot;
  EXPECT_TRUE(WaitFor([&] {
    shot = Shot();
    return Differences(shot, kPrimary, primary) == 0 && Differences(shot, kSecond, second) == 0;
  }, kPatience));
  const std::vector<pid_t> runs = ChildrenOf(saver_.Pid());
  ASSERT_EQ(runs.size(), 1u);
  saver_.Kill(SIGTERM);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 128 + SIGTERM);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(runs[0]); }, kPatience));
}

TEST_F(SeveralMonitorsTest, OnePictureAcrossBothAsOneScreen) {
  WriteRestingSettings();
  const std::vector<uint32_t> whole = Render(kRootWidth, kRootHeight, kPrimarySeed);
  StartSaver({"-one-picture"});
  Screenshot shot;
  EXPECT_TRUE(WaitFor([&] {
    shot = Shot();
    return Differences(shot, Head{0, 0, kRootWidth, kRootHeight}, whole) == 0;
  }, kPatience));
  EXPECT_TRUE(ChildrenOf(saver_.Pid()).empty());
  ASSERT_EQ(Xdotool("key space"), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
}

// Two X screens of one display (:N.0 and :N.1, no Xinerama): the run on
// the other screen, numbered 100, covers it with a picture of its own.
TEST(SeveralScreens, EachScreenShowsItsPictureAndAKeyEndsBoth) {
  XvfbServer host, xephyr;
  std::string why;
  if (!host.Start(2400, 1100, why)) GTEST_SKIP() << why;
  if (!HaveProgram("xwd") || !HaveProgram("xdotool")) GTEST_SKIP() << "xwd and xdotool are needed";
  if (!xephyr.StartXephyr(host.Name(), {"-screen", "1280x1024", "-screen", "1024x768"}, why)) {
    GTEST_SKIP() << why;
  }
  TemporaryWindowsDirectory windows;
  windows.WriteFile("CONTROL.INI",
                    "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
                    "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n");
  const std::vector<uint32_t> first =
      HeadPicture(1280, 1024, kPrimarySeed, windows.PathOf("unused.png"));
  const std::vector<uint32_t> second =
      HeadPicture(1024, 768, kPrimarySeed + (100u << 16), windows.PathOf("unused.png"));
  unsetenv("XSCREENSAVER_WINDOW");
  ChildProcess saver;
  ASSERT_TRUE(saver.Start({QORSCR_PATH}, {"DISPLAY=" + xephyr.Name(), "QORSCR_HOST=x11",
                                          std::string("QORSCR_TIME_OF_DAY=") + kClock,
                                          "QORSCR_WINDIR=" + windows.Path()}));
  const auto shows = [](const std::string& display, const std::vector<uint32_t>& picture) {
    Screenshot shot;
    std::string ignored;
    if (!TakeScreenshot(display, shot, ignored) || shot.pixels.size() != picture.size()) {
      return false;
    }
    for (size_t i = 0; i < picture.size(); ++i) {
      if ((shot.pixels[i] & 0xFFFFFF) != picture[i]) return false;
    }
    return true;
  };
  EXPECT_TRUE(WaitFor([&] {
    return shows(xephyr.Name() + ".0", first) && shows(xephyr.Name() + ".1", second);
  }, kPatience));
  const std::vector<pid_t> runs = ChildrenOf(saver.Pid());
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(std::system(("DISPLAY=" + xephyr.Name() + " xdotool key space").c_str()), 0);
  int code = -1;
  ASSERT_TRUE(saver.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(runs[0]); }, kPatience));
}

}  // namespace
}  // namespace qor::testing
