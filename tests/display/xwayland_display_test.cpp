// SPDX-License-Identifier: MIT
// The saver on a Wayland desktop, through XWayland: weston's headless
// backend with XWayland, the saver on its X display, and screenshots of what
// the compositor shows (weston-screenshooter), not of the X window.
// GoogleTest before Xlib, whose macros (None, Bool, Status) would clash.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "platform/host/headless/png.h"
#include "tests/support/child_process.h"
#include "tests/support/shown_window.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kPatience = 30.0;  // seconds; only reached when something is broken

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

class XWaylandDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string saver = QORSCR_PATH;
    if (saver.empty() || access(saver.c_str(), X_OK) != 0) {
      GTEST_SKIP() << "the qorscr program is not built yet";
    }
    for (const char* program : {"weston", "Xwayland", "weston-screenshooter", "xdotool"}) {
      if (!HaveProgram(program)) {
        GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs weston, "
                     << "xwayland and xdotool with the test dependencies)";
      }
    }
    char dir[] = "/tmp/qorscr-wayland-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    runtime_ = dir_ + "/runtime";  // XDG_RUNTIME_DIR: the owner's alone
    ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    std::ofstream(dir_ + "/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n";
    socket_ = "qorscr-test-" + std::to_string(getpid());
    // --debug lets weston-screenshooter read the output.
    ASSERT_TRUE(compositor_.Start(
        {WestonPath(), "--backend=headless-backend.so", "--use-pixman", "--xwayland", "--debug",
         "--width=" + std::to_string(kWidth), "--height=" + std::to_string(kHeight),
         "--socket=" + socket_, "--idle-time=0"},
        {"XDG_RUNTIME_DIR=" + runtime_}));
    const std::regex listening("xserver listening on display (:[0-9]+)");
    const bool up = WaitFor([&] {
      const std::string log = compositor_.Errors() + compositor_.Output();
      std::smatch match;
      if (std::regex_search(log, match, listening)) display_ = match[1];
      return !display_.empty() || !compositor_.Running();
    }, kPatience);
    if (!up || !compositor_.Running()) {
      GTEST_SKIP() << "weston did not start with XWayland:\n" << compositor_.Errors();
    }
  }

  void TearDown() override {
    saver_.Kill(SIGKILL);
    compositor_.Kill(SIGTERM);
    int code = 0;
    if (!compositor_.WaitForExit(kPatience, code)) compositor_.Kill(SIGKILL);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  static std::string WestonPath() {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"}) {
      if (access((std::string(dir) + "weston").c_str(), X_OK) == 0) return std::string(dir) + "weston";
    }
    return "weston";
  }

  std::string WaylandEnvironment() const {
    return "XDG_RUNTIME_DIR='" + runtime_ + "' WAYLAND_DISPLAY='" + socket_ + "' ";
  }

  // What the compositor shows, through its screenshooter, which writes
  // wayland-screenshot-*.png into its working folder.
  bool Screenshot(Shot& shot) {
    const std::string folder = dir_ + "/shots";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = "cd '" + folder + "' && " + WaylandEnvironment() +
                                "timeout 10 weston-screenshooter >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
      return host::ReadRgbPng(file.path().string(), &shot.pixels, &shot.width, &shot.height) &&
             shot.width == kWidth && shot.height == kHeight;
    }
    return false;
  }

  // Whether the compositor shows the prompt: its grey face, not only a
  // window.
  bool FaceShown() {
    Shot shot;
    return WaitFor([&] {
      int face = 0;
      if (!Screenshot(shot)) return false;
      for (uint32_t p : shot.pixels) face += p == 0xC0C0C0u;
      return face > 1000;
    }, kPatience);
  }

  std::string dir_;
  std::string runtime_;
  std::string socket_;
  std::string display_;
  ChildProcess compositor_;
  ChildProcess saver_;
};

TEST_F(XWaylandDisplayTest, TheCompositorShowsThePointsOverItsPanelAndAKeyEndsTheSaver) {
  ASSERT_TRUE(saver_.Start({QORSCR_PATH}, {"DISPLAY=" + display_, "QORSCR_HOST=x11",
                                           "QORSCR_WINDIR=" + dir_}));
  // After the first morph the picture rests: two equal shots in a row in
  // which only the drawing colour is lit, on black from edge to edge, the
  // compositor's panel at the top included.
  Shot shot;
  int lit = 0;
  const bool rests = WaitFor([&] {
    Shot previous = shot;
    if (!saver_.Running() || !Screenshot(shot)) return false;
    lit = 0;
    for (uint32_t p : shot.pixels) {
      if (p == 0) continue;
      if (p != 0xFFFF00u) return false;
      ++lit;
    }
    return lit > 0 && previous.pixels == shot.pixels;
  }, kPatience);
  ASSERT_TRUE(rests) << "lit " << lit << "\n" << saver_.Errors();
  EXPECT_LE(lit, 1000);

  // The keyboard reaches the saver through the X server of the desktop.
  const std::string key = "DISPLAY=" + display_ + " xdotool key a";
  ASSERT_EQ(std::system(key.c_str()), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code)) << "a key did not end the saver";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(saver_.Errors(), "");
}

TEST_F(XWaylandDisplayTest, ThePromptComesBackInsideTheSaverWindowAnotherClientDestroyed) {
  // The compositor's windows cannot be above the saver's, so the prompt
  // lies inside the saver's window: destroyed with it, it is made again in
  // the new one, shown as it was, and the password still ends the saver.
  char stored[64] = "secret";
  password::ScramblePassword(stored, stored);
  std::ofstream(dir_ + "/CONTROL.INI", std::ios::binary)
      << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
         "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
         "Random Mutations=1\r\nPWProtected=1\r\nPassword=" << stored << "\r\n";
  ASSERT_TRUE(saver_.Start({QORSCR_PATH}, {"DISPLAY=" + display_, "QORSCR_HOST=x11",
                                           "QORSCR_WINDIR=" + dir_}));
  Display* viewer = XOpenDisplay(display_.c_str());
  ASSERT_NE(viewer, nullptr);
  // Windows come and go while the tree is walked: a window gone between
  // listing and asking is no failure of the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window root = DefaultRootWindow(viewer);
  Window saver = 0;
  ASSERT_TRUE(WaitFor(
      [&] { return (saver = ShownWindowBelow(viewer, root, "ScreenSaver")) != 0; }, kPatience))
      << saver_.Errors();
  const std::string xdotool = "DISPLAY=" + display_ + " xdotool ";
  ASSERT_EQ(std::system((xdotool + "key a").c_str()), 0);
  Window prompt = 0, holder = 0;
  ASSERT_TRUE(WaitFor([&] {
    return (prompt = ShownWindowBelow(viewer, root, "Qor Screen Saver", &holder)) != 0;
  }, kPatience)) << saver_.Errors();
  ASSERT_EQ(holder, saver);
  ASSERT_TRUE(FaceShown());

  XDestroyWindow(viewer, saver);
  XSync(viewer, False);
  Window again = 0, promptAgain = 0;
  EXPECT_TRUE(WaitFor([&] {
    again = ShownWindowBelow(viewer, root, "ScreenSaver");
    promptAgain = ShownWindowBelow(viewer, root, "Qor Screen Saver", &holder);
    return again != 0 && again != saver && promptAgain != 0 && holder == again;
  }, kPatience)) << "saver " << again << " prompt " << promptAgain << " in " << holder << "\n"
                 << saver_.Errors();
  EXPECT_TRUE(FaceShown()) << "after the saver's window was made again";
  XCloseDisplay(viewer);

  ASSERT_EQ(std::system((xdotool + "type secret").c_str()), 0);
  ASSERT_EQ(std::system((xdotool + "key Return").c_str()), 0);
  int code = -1;
  ASSERT_TRUE(saver_.WaitForExit(kPatience, code)) << "the password did not end the saver";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace qor::testing
