// SPDX-License-Identifier: MIT
// Debian's xscreensaver daemon itself runs the saver, under Xvfb, exactly
// as the README's steps set it up: a ~/.xscreensaver whose programs list is
// our line from dist/, qorscr found through PATH, `xscreensaver-command
// -activate` to start it and `-deactivate` to end it. The daemon refuses to
// run modules as root, so under root the daemon and its commands run as the
// user "nobody", and the saver from a copy that user can read.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/screenshot.h"
#include "tests/support/xvfb_server.h"

namespace qor::testing {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kPatience = 30.0;  // seconds; only reached when something is broken

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A process is gone when its number is free or it is only a zombie.
bool ProcessGone(int pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

class XscreensaverDaemonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saver_ = QORSCR_PATH;
    if (saver_.empty() || access(saver_.c_str(), X_OK) != 0) {
      GTEST_SKIP() << "the qorscr program is not built yet";
    }
    if (!HaveProgram("xscreensaver") || !HaveProgram("xscreensaver-command")) {
      GTEST_SKIP() << "the xscreensaver daemon is not installed (scripts/install-deps.sh "
                      "installs it with the test dependencies)";
    }
    if (!HaveProgram("xwd")) GTEST_SKIP() << "xwd is needed";
    std::string why;
    if (!user_.Prepare(why)) GTEST_SKIP() << why;
    saver_ = user_.CopyProgram(saver_, why);
    ASSERT_FALSE(saver_.empty()) << why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;

    home_ = user_.Folder() + "/home";
    // The saver's own settings: one colour, short morphs, no new picture
    // for ten minutes, no password.
    std::filesystem::create_directories(home_ + "/.config/qorscr");
    std::ofstream(home_ + "/.config/qorscr/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n";
    // The README's ~/.xscreensaver: this one program, and only it.
    entry_ = ReadFile(QOR_PROGRAMS_ENTRY);
    ASSERT_FALSE(entry_.empty());
    WritePrograms(entry_);
    ASSERT_TRUE(user_.OwnFolder(why)) << why;
    // qorscr through PATH, the copy of the built one first.
    path_ = std::filesystem::path(saver_).parent_path().string() + ":/usr/bin:/bin";
  }

  void TearDown() override {
    if (daemonStarted_) {
      RunAsUser("xscreensaver-command -exit");
      if (!daemon_.WaitForExit(kPatience, daemonExit_)) daemon_.Kill(SIGKILL);
    }
    for (int pid : {gfxPid_, saverPid_}) {
      if (pid > 0 && !ProcessGone(pid)) kill(pid, SIGKILL);
    }
  }

  void WritePrograms(const std::string& line) {
    std::ofstream(home_ + "/.xscreensaver") << "mode:     one\n"
                                            << "selected: 0\n"
                                            << "programs: " << line;
  }

  // The picture in the daemon's window after the first morph: only
  // `color` (0xRRGGBB) lit, at most `points` pixels, two shots in a row
  // alike.
  ::testing::AssertionResult WaitForPicture(uint32_t color, int points) {
    Screenshot shot;
    std::string why;
    const bool shown = WaitFor([&] {
      Screenshot previous = shot;
      if (!TakeScreenshot(server_.Name(), shot, why)) return false;
      int lit = 0;
      for (uint32_t p : shot.pixels) {
        if (p == 0) continue;
        if (p != color) return false;
        ++lit;
      }
      return lit > 0 && lit <= points && previous.pixels == shot.pixels;
    }, kPatience);
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why << "\n" << daemon_.Errors();
  }

  std::string Environment() const {
    return "env HOME='" + home_ + "' DISPLAY=" + server_.Name() + " PATH='" + path_ + "' ";
  }

  // A shell command as the daemon's user; its exit code.
  int RunAsUser(const std::string& command) { return user_.Run(Environment() + command); }

  void StartDaemon() {
    std::vector<std::string> argv = user_.Prefix();
    for (const char* part : {"/usr/bin/env", "-u", "XSCREENSAVER_WINDOW"}) argv.push_back(part);
    argv.push_back("HOME=" + home_);
    argv.push_back("DISPLAY=" + server_.Name());
    argv.push_back("PATH=" + path_);
    for (const char* part : {"xscreensaver", "-no-splash", "-verbose"}) argv.push_back(part);
    ASSERT_TRUE(daemon_.Start(argv, {}));
    daemonStarted_ = true;
    ASSERT_TRUE(WaitFor([&] { return RunAsUser("xscreensaver-command -version") == 0 ||
                                     !daemon_.Running(); },
                        kPatience));
    ASSERT_TRUE(daemon_.Running()) << daemon_.Errors();
  }

  // Has the daemon start the saver now, and notes the processes its log
  // names for it: the saver's and its drawing helper's.
  void Activate() {
    ASSERT_EQ(RunAsUser("xscreensaver-command -activate"), 0);
    ASSERT_TRUE(WaitFor([&] {
      saverPid_ = PidFromLog("forked \"qorscr[^\"]*\" in pid ([0-9]+)");
      return saverPid_ > 0;
    }, kPatience)) << daemon_.Errors();
    gfxPid_ = PidFromLog("pid ([0-9]+): launched xscreensaver-gfx");
  }

  // The number of the process the daemon's log says it started as `what`.
  int PidFromLog(const std::string& pattern) const {
    std::smatch match;
    const std::string log = daemon_.Errors() + daemon_.Output();
    if (!std::regex_search(log, match, std::regex(pattern))) return -1;
    return std::stoi(match[1]);
  }

  std::string saver_;
  std::string entry_;
  OrdinaryUser user_;
  XvfbServer server_;
  std::string home_;
  std::string path_;
  ChildProcess daemon_;
  bool daemonStarted_ = false;
  int daemonExit_ = -1;
  int gfxPid_ = -1;
  int saverPid_ = -1;
};

TEST_F(XscreensaverDaemonTest, ActivateRunsTheSaverAndDeactivateEndsItWithoutComplaint) {
  StartDaemon();
  ASSERT_NO_FATAL_FAILURE(Activate());
  // The log names the child before it has become the saver: the program
  // it runs is the saver's once it has.
  char exe[PATH_MAX] = {};
  ssize_t length = -1;
  WaitFor([&] {
    length = readlink(("/proc/" + std::to_string(saverPid_) + "/exe").c_str(), exe,
                      sizeof exe - 1);
    if (length > 0) exe[length] = '\0';
    return length > 0 && std::filesystem::path(exe).filename() != "xscreensaver-gfx";
  }, kPatience);
  if (length > 0) {
    EXPECT_EQ(std::filesystem::path(exe), std::filesystem::canonical(saver_))
        << "the daemon ran another qorscr than the copy of the one built here";
  }

  // The stored drawing colour, yellow.
  ASSERT_TRUE(WaitForPicture(0xFFFF00u, 1000));

  ASSERT_EQ(RunAsUser("xscreensaver-command -deactivate"), 0);
  EXPECT_TRUE(WaitFor([&] { return ProcessGone(saverPid_); }, kPatience));

  // The daemon names the saver when it starts it, when it stops it and
  // when it has "exited normally with SIGTERM", and at no other time: no
  // "exited abnormally", no "crashed", no "terminated with signal".
  ASSERT_TRUE(WaitFor([&] { return daemon_.Errors().find("killing pid") != std::string::npos; },
                      kPatience));
  RunAsUser("xscreensaver-command -exit");
  int code = -1;
  ASSERT_TRUE(daemon_.WaitForExit(kPatience, code));
  daemonStarted_ = false;
  std::istringstream log(daemon_.Errors());
  for (std::string line; std::getline(log, line);) {
    if (line.find("qorscr") == std::string::npos) continue;
    SCOPED_TRACE(line);
    const std::string pid = std::to_string(saverPid_);
    EXPECT_TRUE(line.find("forked \"qorscr") != std::string::npos ||
                line.find("killing pid " + pid + " (qorscr)") != std::string::npos ||
                line.find("child pid " + pid + " (qorscr) exited normally with SIGTERM") !=
                    std::string::npos);
  }
  // Nothing is left running: the daemon, its drawing helper, the saver.
  EXPECT_TRUE(ProcessGone(saverPid_));
  if (gfxPid_ > 0) {
    EXPECT_TRUE(WaitFor([&] { return ProcessGone(gfxPid_); }, kPatience));
  }
}

// What the daemon's settings program writes when a slider and the colour
// menu of the saver's entry are changed: the options on the programs line.
// The saver runs with them, over what CONTROL.INI holds.
TEST_F(XscreensaverDaemonTest, OptionsOnTheProgramsLineReachTheSaverAndChangeThePicture) {
  std::string line = entry_;
  const size_t end = line.find(" \\n\\");
  ASSERT_NE(end, std::string::npos) << line;
  line.insert(end, " -points 300 -color dark-cyan");
  WritePrograms(line);
  StartDaemon();
  ASSERT_NO_FATAL_FAILURE(Activate());
  // The daemon's log names the child before it has become the saver: its
  // command line is the saver's once the program is.
  std::string commandLine;
  EXPECT_TRUE(WaitFor([&] {
    commandLine = ReadFile("/proc/" + std::to_string(saverPid_) + "/cmdline");
    for (char& c : commandLine) c = c == '\0' ? ' ' : c;
    return commandLine.find("qorscr -root") != std::string::npos;
  }, kPatience)) << commandLine;
  EXPECT_NE(commandLine.find("qorscr -root -points 300 -color dark-cyan"), std::string::npos)
      << commandLine;
  // Dark cyan, 0x00808000 as stored, shows as 0x008080.
  EXPECT_TRUE(WaitForPicture(0x008080u, 300));
}

}  // namespace
}  // namespace qor::testing
