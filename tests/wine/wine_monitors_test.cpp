// SPDX-License-Identifier: MIT
// qorscr.scr under Wine on two monitors: Xephyr with two Xinerama heads,
// 1280x1024 at (0, 0) and 1024x768 at (1280, 0), inside a private Xvfb,
// and Wine told to take its monitors from Xinerama (Xephyr's RandR knows
// its first head only). Each head shows the render of its size and seed,
// the unlock prompt is centred on the primary head, and the password ends
// the saver on both.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "tests/support/child_process.h"
#include "tests/support/shown_window.h"
#include "tests/support/temp_windows_directory.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/monitor_pictures.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

constexpr double kPatience = 60.0;  // seconds; Wine takes a few to start a program
constexpr char kDriverKey[] = "HKCU\\Software\\Wine\\X11 Driver";

std::string StoredForm(const char* typed) {
  char buffer[64] = {};
  std::strncpy(buffer, typed, sizeof buffer - 1);
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

class WineMonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programs_ = QOR_WINDOWS_BUILD;
    if (!HaveProgram("wine") || !HaveProgram("wineserver")) {
      GTEST_SKIP() << "Wine is not installed (scripts/install-deps.sh test installs it)";
    }
    if (access((programs_ + "/qorscr.scr").c_str(), R_OK) != 0) {
      GTEST_SKIP() << "no Windows build in " << programs_ << " (make windows makes it)";
    }
    if (access((std::string(QOR_WINE_PREFIX) + "/.qor-ready").c_str(), R_OK) != 0) {
      GTEST_SKIP() << "the Wine prefix " << QOR_WINE_PREFIX << " is not made (test wine_prefix)";
    }
    if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is needed";
    std::string why;
    if (!host_.Start(640, 480, why)) GTEST_SKIP() << why;
    if (!xephyr_.StartXephyr(host_.Name(),
                             {"+xinerama", "-screen", "1280x1024", "-screen", "1024x768"}, why)) {
      GTEST_SKIP() << why;
    }
    viewer_ = XOpenDisplay(xephyr_.Name().c_str());
    ASSERT_NE(viewer_, nullptr);
    // A screenshot taken while Wine changes the screen may fail; it is
    // taken again (Differences), not the end of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    windows_.WriteFile("CONTROL.INI",
                       "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
                       "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
                       "PWProtected=1\r\nPassword=" + StoredForm("secret") + "\r\n");
    started_ = true;
    ASSERT_EQ(Wine("reg add '" + std::string(kDriverKey) + "' /v UseXRandR /d N /f"), 0);
    // The desktop that reg started read the monitors before the setting
    // was there: the saver's gets a desktop of its own.
    EndWine();
  }

  void EndWine() const {
    std::system(("WINEPREFIX='" + std::string(QOR_WINE_PREFIX) + "' wineserver -k").c_str());
    std::system(("WINEPREFIX='" + std::string(QOR_WINE_PREFIX) + "' wineserver -w").c_str());
  }

  void TearDown() override {
    if (viewer_) XCloseDisplay(viewer_);
    if (!started_) return;
    EndWine();
    Wine("reg delete '" + std::string(kDriverKey) + "' /v UseXRandR /f");
    EndWine();
  }

  int Wine(const std::string& command) const {
    return std::system(("WINEPREFIX='" + std::string(QOR_WINE_PREFIX) +
                        "' WINEDEBUG=-all DISPLAY=" + xephyr_.Name() + " wine " + command +
                        " >/dev/null 2>&1")
                           .c_str());
  }

  int Xdotool(const std::string& args) const {
    return std::system(("DISPLAY=" + xephyr_.Name() + " xdotool " + args + " >/dev/null").c_str());
  }

  // How many pixels of `head` on the screen differ from `picture`.
  int Differences(const Head& head, const std::vector<uint32_t>& picture) {
    XImage* image = XGetImage(viewer_, DefaultRootWindow(viewer_), head.x, head.y, head.width,
                              head.height, AllPlanes, ZPixmap);
    if (!image) return -1;
    int differ = 0;
    for (int y = 0; y < head.height; ++y) {
      for (int x = 0; x < head.width; ++x) {
        differ += (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu) !=
                  picture[static_cast<size_t>(y) * head.width + x];
      }
    }
    XDestroyImage(image);
    return differ;
  }

  bool WindowShown(const char* title, XWindowAttributes& found) {
    return TopLevelShown(viewer_, title, found);
  }

  std::string programs_;
  XvfbServer host_;
  XvfbServer xephyr_;
  Display* viewer_ = nullptr;
  TemporaryWindowsDirectory windows_;
  ChildProcess saver_;
  bool started_ = false;
};

TEST_F(WineMonitorsTest, TwoPicturesThePromptOnThePrimaryAndThePasswordEndsBoth) {
  const std::vector<uint32_t> primary = HeadPicture(kPrimary.width, kPrimary.height, kPrimarySeed);
  const std::vector<uint32_t> second = HeadPicture(kSecond.width, kSecond.height, kSecondSeed);
  ASSERT_EQ(Xdotool("mousemove 20 20"), 0);
  ASSERT_TRUE(saver_.Start({"/usr/bin/env", "wine", programs_ + "/qorscr.scr", "/s"},
                           {std::string("WINEPREFIX=") + QOR_WINE_PREFIX, "WINEDEBUG=-all",
                            "DISPLAY=" + xephyr_.Name(),
                            "QORSCR_WINDIR=" + WindowsPath(windows_.Path()),
                            std::string("QORSCR_TIME_OF_DAY=") + kClock}));
  EXPECT_TRUE(WaitFor([&] {
    return Differences(kPrimary, primary) == 0 && Differences(kSecond, second) == 0;
  }, kPatience)) << Differences(kPrimary, primary) << " and " << Differences(kSecond, second)
                 << " pixels differ";

  // Woken by the pointer on the second head: the prompt, on the primary.
  ASSERT_EQ(Xdotool("mousemove 1400 100 sleep 0.2 mousemove 1500 200"), 0);
  XWindowAttributes prompt{};
  ASSERT_TRUE(WaitFor([&] { return WindowShown("Qor Screen Saver", prompt); }, kPatience));
  EXPECT_EQ(prompt.x, kPrimary.x + kPrimary.width / 2 - prompt.width / 2);
  EXPECT_EQ(prompt.y, kPrimary.y + kPrimary.height / 2 - prompt.height / 2);
  EXPECT_EQ(Differences(kSecond, second), 0);

  ASSERT_EQ(Xdotool("type --delay 50 secret"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
  XWindowAttributes saver{};
  EXPECT_TRUE(WaitFor([&] { return !WindowShown("ScreenSaver", saver); }, kPatience));
}

}  // namespace
}  // namespace qor::testing
