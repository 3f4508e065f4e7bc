// SPDX-License-Identifier: MIT
// Monitors that come and go: sway's headless backend with two outputs and
// XWayland, whose RandR gives X clients a monitor for each output. The
// protected saver shows each output's picture, pixel for pixel the
// headless screen's for that size and seed (grim shows what the compositor
// shows); an output added gets a picture of its own, an output that
// changes size gets a new one, and the saver still asks for the password
// and ends with every run. sway refuses to run as root, so the compositor
// and the saver run as an ordinary user (OrdinaryUser).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "password/password_digest.h"
#include "platform/host/headless/png.h"
#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/xvfb_server.h"
#include "tests/support/monitor_pictures.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

constexpr double kPatience = 30.0;  // seconds; only reached when something is broken
// Under kClock monitor N's seed is N x 65536 above the primary's.
constexpr uint32_t MonitorSeed(unsigned number) { return kPrimarySeed + (number << 16); }

struct Area {
  int x, y, width, height;
};

std::string StoredForm(const char* typed) {
  char buffer[64] = {};
  std::strncpy(buffer, typed, sizeof buffer - 1);
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

class SwayMonitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"sway", "swaymsg", "Xwayland", "grim", "xdotool"}) {
      if (!HaveProgram(program)) {
        GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs sway, "
                     << "grim, xwayland and xdotool with the test dependencies)";
      }
    }
    std::string why;
    if (!user_.Prepare(why)) GTEST_SKIP() << why;
    saver_ = user_.CopyProgram(QORSCR_PATH, why);
    ASSERT_FALSE(saver_.empty()) << why;
    const std::string folder = user_.Folder();
    runtime_ = folder + "/runtime";
    ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);
    std::ofstream(folder + "/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "PWProtected=1\r\nPassword=" << StoredForm("secret") << "\r\n";
    std::ofstream(folder + "/config")
        << "xwayland enable\n"
        << "output HEADLESS-1 mode 1280x1024 position 0 0\n"
        << "output HEADLESS-2 mode 1024x768 position 1280 0\n"
        << "exec sh -c 'echo \"$DISPLAY $WAYLAND_DISPLAY $SWAYSOCK\" > " << folder
        << "/session.new && mv " << folder << "/session.new " << folder << "/session'\n";
    ASSERT_TRUE(user_.OwnFolder(why)) << why;
    // The renders here read the same settings.
    setenv("QORSCR_WINDIR", folder.c_str(), 1);

    std::vector<std::string> argv = user_.Prefix();
    for (const char* part : {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"}) {
      argv.push_back(part);
    }
    for (const std::string& setting :
         {"HOME=" + folder, "XDG_RUNTIME_DIR=" + runtime_, std::string("WLR_BACKENDS=headless"),
          std::string("WLR_RENDERER=pixman"), std::string("WLR_HEADLESS_OUTPUTS=2"),
          std::string("WLR_LIBINPUT_NO_DEVICES=1")}) {
      argv.push_back(setting);
    }
    for (const std::string& part : {std::string("sway"), std::string("-c"), folder + "/config"}) {
      argv.push_back(part);
    }
    ASSERT_TRUE(compositor_.Start(argv, {}));
    std::string session;
    const bool up = WaitFor([&] {
      std::ifstream in(folder + "/session");
      std::getline(in, session);
      return !session.empty() || !compositor_.Running();
    }, kPatience);
    std::istringstream words(session);
    words >> display_ >> wayland_ >> swaysock_;
    if (!up || display_.empty() || swaysock_.empty()) {
      GTEST_SKIP() << "sway did not start with XWayland:\n" << compositor_.Errors();
    }
  }

  void TearDown() override {
    if (saverRun_.Running()) saverRun_.Kill(SIGKILL);
    for (pid_t run : runs_) {
      if (!ProcessEnded(run)) kill(run, SIGKILL);
    }
    if (compositor_.Running()) {
      compositor_.Kill(SIGTERM);
      int code = 0;
      if (!compositor_.WaitForExit(kPatience, code)) compositor_.Kill(SIGKILL);
    }
  }

  std::string Session() const {
    return "env XDG_RUNTIME_DIR='" + runtime_ + "' WAYLAND_DISPLAY='" + wayland_ +
           "' SWAYSOCK='" + swaysock_ + "' DISPLAY='" + display_ + "' ";
  }
  int AsUser(const std::string& command) const { return user_.Run(Session() + command); }

  void StartSaver() {
    std::vector<std::string> argv = user_.Prefix();
    for (const std::string& part :
         {std::string("/usr/bin/env"), "DISPLAY=" + display_, std::string("QORSCR_HOST=x11"),
          std::string("QORSCR_TIME_OF_DAY=") + kClock, "QORSCR_WINDIR=" + user_.Folder(),
          saver_}) {
      argv.push_back(part);
    }
    ASSERT_TRUE(saverRun_.Start(argv, {}));
  }

  std::vector<uint32_t> Render(int width, int height, uint32_t seed) {
    return HeadPicture(width, height, seed, user_.Folder() + "/unused.png");
  }

  // What the compositor shows of every output.
  bool Shot(std::vector<uint32_t>& pixels, int& width, int& height) {
    const std::string path = user_.Folder() + "/shot.png";
    std::filesystem::remove(path);
    if (AsUser("grim '" + path + "'") != 0) return false;
    return host::ReadRgbPng(path, &pixels, &width, &height);
  }

  // Whether `area` of the compositor's picture is `picture`.
  bool Shows(const Area& area, const std::vector<uint32_t>& picture) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!Shot(pixels, width, height) || area.x + area.width > width ||
        area.y + area.height > height) {
      return false;
    }
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        if ((pixels[static_cast<size_t>(area.y + y) * width + area.x + x] & 0xFFFFFF) !=
            picture[static_cast<size_t>(y) * area.width + x]) {
          return false;
        }
      }
    }
    return true;
  }

  OrdinaryUser user_;
  std::string saver_;
  std::string runtime_;
  std::string display_;
  std::string wayland_;
  std::string swaysock_;
  ChildProcess compositor_;
  ChildProcess saverRun_;
  std::vector<pid_t> runs_;
};

TEST_F(SwayMonitorsTest, OutputsAddedAndResizedGetPicturesAndThePasswordStillEndsAll) {
  const Area first{0, 0, 1280, 1024};
  const Area second{1280, 0, 1024, 768};
  const std::vector<uint32_t> firstPicture = Render(1280, 1024, MonitorSeed(0));
  const std::vector<uint32_t> secondPicture = Render(1024, 768, MonitorSeed(1));
  StartSaver();
  ASSERT_TRUE(WaitFor([&] { return Shows(first, firstPicture) && Shows(second, secondPicture); },
                      kPatience))
      << saverRun_.Errors();
  runs_ = ChildrenOf(saverRun_.Pid());
  ASSERT_EQ(runs_.size(), 1u);
  const pid_t secondRun = runs_[0];

  // A third output, beside the others: a run and a picture of its own.
  ASSERT_EQ(AsUser("swaymsg create_output"), 0);
  const Area third{2304, 0, 1920, 1080};
  const std::vector<uint32_t> thirdPicture = Render(1920, 1080, MonitorSeed(2));
  EXPECT_TRUE(WaitFor([&] { return Shows(third, thirdPicture); }, kPatience));

  // The second output at another size: its run ends, a new one draws a
  // picture for the new size.
  ASSERT_EQ(AsUser("swaymsg output HEADLESS-2 mode 800x600"), 0);
  const Area resized{1280, 0, 800, 600};
  const std::vector<uint32_t> resizedPicture = Render(800, 600, MonitorSeed(3));
  EXPECT_TRUE(WaitFor([&] { return Shows(resized, resizedPicture); }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return ProcessEnded(secondRun); }, kPatience));
  runs_ = ChildrenOf(saverRun_.Pid());
  EXPECT_EQ(runs_.size(), 2u);
  EXPECT_TRUE(Shows(first, firstPicture));

  // Still protected: a key brings the prompt, and the password ends the
  // saver with every run.
  ASSERT_TRUE(saverRun_.Running());
  ASSERT_EQ(AsUser("xdotool key space"), 0);
  ASSERT_TRUE(WaitFor([&] {
    return AsUser("xdotool search --onlyvisible --name 'Qor Screen Saver'") == 0;
  }, kPatience));
  ASSERT_EQ(AsUser("xdotool type --delay 20 secret"), 0);
  ASSERT_EQ(AsUser("xdotool key Return"), 0);
  int code = -1;
  ASSERT_TRUE(saverRun_.WaitForExit(kPatience, code));
  EXPECT_EQ(code, 0);
  for (pid_t run : runs_) EXPECT_TRUE(WaitFor([&] { return ProcessEnded(run); }, kPatience));
}

}  // namespace
}  // namespace qor::testing
