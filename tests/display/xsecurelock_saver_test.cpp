// SPDX-License-Identifier: MIT
// xsecurelock, Debian's screen locker, runs the saver as its saver module
// under Xvfb: the locker owns the grabs, the prompt and the password, and
// hands the saver a window of its own in XSCREENSAVER_WINDOW. The locker
// refuses root, so under root it runs as the user "nobody", with the saver
// from a copy that user can read.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/screenshot.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kPatience = 30.0;  // seconds; only reached when something is broken
constexpr uint32_t kRed = 0xFF0000;  // Drawing Color 255, as the screen shows it

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, got);
  return out;
}

// A running process (not a zombie) whose program is `exe`; -1 when none.
int ProcessRunning(const std::string& exe) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    char target[PATH_MAX] = {};
    const ssize_t length = readlink((entry.path() / "exe").c_str(), target, sizeof target - 1);
    if (length <= 0 || exe != target) continue;
    const std::string stat = ReadFile(entry.path() / "stat");
    const size_t close = stat.rfind(')');
    if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z') {
      return std::stoi(name);
    }
  }
  return -1;
}

struct Pixels {
  int ours = 0;    // the drawing colour
  int others = 0;  // neither black nor the drawing colour
};

Pixels Count(const Screenshot& shot) {
  Pixels count;
  for (uint32_t p : shot.pixels) {
    if (p == kRed) ++count.ours;
    else if (p != 0) ++count.others;
  }
  return count;
}

class XsecurelockSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string saver = QORSCR_PATH;
    if (access(saver.c_str(), X_OK) != 0) GTEST_SKIP() << "the qorscr program is not built yet";
    if (!HaveProgram("xsecurelock")) {
      GTEST_SKIP() << "xsecurelock is not installed (scripts/install-deps.sh installs it with "
                      "the test dependencies)";
    }
    for (const char* tool : {"xwd", "xdotool", "xwininfo"}) {
      if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is needed";
    }
    std::string why;
    if (!user_.Prepare(why)) GTEST_SKIP() << why;
    saver_ = user_.CopyProgram(saver, why);
    ASSERT_FALSE(saver_.empty()) << why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;

    // Protection on, so that a saver that took input would ask for its own
    // password; red points, a short morph, no new picture for ten minutes.
    home_ = user_.Folder() + "/home";
    std::filesystem::create_directories(home_ + "/.config/qorscr");
    std::ofstream(home_ + "/.config/qorscr/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=255\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "Random Mutations=1\r\nPWProtected=1\r\nPassword=QOR\r\n";
    ASSERT_TRUE(user_.OwnFolder(why)) << why;
  }

  void TearDown() override {
    locker_.Kill(SIGKILL);
    int code = 0;
    locker_.WaitForExit(kPatience, code);
    if (!saver_.empty()) {
      for (int pid; (pid = ProcessRunning(saver_)) > 0;) kill(pid, SIGKILL);
    }
  }

  bool Shot(Screenshot& shot) {
    std::string why;
    return TakeScreenshot(server_.Name(), shot, why);
  }

  OrdinaryUser user_;
  XvfbServer server_;
  std::string saver_;
  std::string home_;
  ChildProcess locker_;
};

TEST_F(XsecurelockSaverTest, DrawsInTheLockersWindowLeavesThePromptToItAndEndsWithIt) {
  std::vector<std::string> argv = user_.Prefix();
  for (const std::string& part : std::vector<std::string>{
           "/usr/bin/env", "HOME=" + home_, "DISPLAY=" + server_.Name(), "PATH=/usr/bin:/bin",
           "XSECURELOCK_SAVER=" + saver_, "xsecurelock"}) {
    argv.push_back(part);
  }
  ASSERT_TRUE(locker_.Start(argv, {}));

  // The saver's picture fills the locker's window: after the first morph
  // only red is lit, and two shots in a row agree.
  int saverPid = -1;
  Screenshot shot;
  ASSERT_TRUE(WaitFor([&] {
    saverPid = ProcessRunning(saver_);
    Screenshot previous = shot;
    if (saverPid < 0 || !Shot(shot)) return false;
    const Pixels count = Count(shot);
    return count.ours > 0 && count.ours <= 1000 && count.others == 0 &&
           previous.pixels == shot.pixels;
  }, kPatience)) << locker_.Errors();

  // A key wakes the locker's own prompt, drawn over the picture; the saver
  // goes on drawing, and opens no window of its own.
  ASSERT_EQ(std::system(("DISPLAY=" + server_.Name() + " xdotool key space").c_str()), 0);
  ASSERT_TRUE(WaitFor([&] { return Shot(shot) && Count(shot).others > 0; }, kPatience))
      << locker_.Errors();
  EXPECT_GT(Count(shot).ours, 0);
  EXPECT_EQ(ProcessRunning(saver_), saverPid) << "the saver ended by itself";
  const std::string windows = CommandOutput("xwininfo -root -tree -display " + server_.Name());
  EXPECT_EQ(windows.find("\"Qorscr\""), std::string::npos) << windows;

  // Ended with the locker: SIGTERM to the saver, which is gone at once.
  locker_.Kill(SIGTERM);
  int code = -1;
  ASSERT_TRUE(locker_.WaitForExit(kPatience, code)) << locker_.Errors();
  EXPECT_TRUE(WaitFor([&] { return ProcessRunning(saver_) < 0; }, kPatience));
}

}  // namespace
}  // namespace qor::testing
