// SPDX-License-Identifier: MIT
// Debian's xscreensaver daemon itself runs the saver, under Xvfb, exactly
// as the README's steps set it up: a ~/.xscreensaver whose programs list is
// our line from dist/, qorscr found through PATH, `xscreensaver-command
// -activate` to start it and `-deactivate` to end it. The daemon refuses to
// run modules as root, so under root the daemon and its commands run as the
// user "nobody".
#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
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
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (nobody == nullptr || !HaveProgram("/usr/bin/setpriv")) {
        GTEST_SKIP() << "running as root, and there is no user \"nobody\" or no setpriv to "
                        "run the daemon as an ordinary user";
      }
      user_ = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=" + GroupOf(*nobody),
               "--clear-groups", "--"};
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
      if (RunAsUser("/usr/bin/test -x '" + saver_ + "'") != 0) {
        GTEST_SKIP() << "the user nobody cannot run " << saver_
                     << " (a folder on its way is closed to other users)";
      }
    }
    std::string why;
    if (!server_.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;

    char dir[] = "/tmp/qorscr-daemon-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    home_ = dir;
    // The saver's own settings: one colour, short morphs, no new picture
    // for ten minutes, no password.
    std::filesystem::create_directories(home_ + "/.config/qorscr");
    std::ofstream(home_ + "/.config/qorscr/CONTROL.INI", std::ios::binary)
        << "[Screen Saver.Qor Fractals]\r\nMaxPoints=1000\r\nDrawing Color=65535\r\n"
           "Random Color=0\r\nMorph Steps=5\r\nTimer Interval=600\r\n"
           "Random Mutations=1\r\nPWProtected=0\r\nPassword=\r\n";
    // The README's ~/.xscreensaver: this one program, and only it.
    const std::string entry = ReadFile(QOR_PROGRAMS_ENTRY);
    ASSERT_FALSE(entry.empty());
    std::ofstream(home_ + "/.xscreensaver") << "mode:     one\n"
                                            << "selected: 0\n"
                                            << "programs: " << entry;
    if (geteuid() == 0) {
      for (const auto& item : std::filesystem::recursive_directory_iterator(home_)) {
        ASSERT_EQ(lchown(item.path().c_str(), uid_, gid_), 0);
      }
      ASSERT_EQ(chown(home_.c_str(), uid_, gid_), 0);
    }
    // qorscr through PATH, the built one first.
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
    if (!home_.empty()) std::filesystem::remove_all(home_);
  }

  static std::string GroupOf(const passwd& user) { return std::to_string(user.pw_gid); }

  std::string Environment() const {
    return "env HOME='" + home_ + "' DISPLAY=" + server_.Name() + " PATH='" + path_ + "' ";
  }

  // A shell command as the daemon's user; its exit code.
  int RunAsUser(const std::string& command) {
    std::string line;
    for (const std::string& part : user_) line += part + " ";
    line += Environment() + command + " >/dev/null 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void StartDaemon() {
    std::vector<std::string> argv = user_;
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

  // The number of the process the daemon's log says it started as `what`.
  int PidFromLog(const std::string& pattern) const {
    std::smatch match;
    const std::string log = daemon_.Errors() + daemon_.Output();
    if (!std::regex_search(log, match, std::regex(pattern))) return -1;
    return std::stoi(match[1]);
  }

  std::string saver_;
  std::vector<std::string> user_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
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
  ASSERT_EQ(RunAsUser("xscreensaver-command -activate"), 0);

  ASSERT_TRUE(WaitFor([&] {
    saverPid_ = PidFromLog("forked \"qorscr[^\"]*\" in pid ([0-9]+)");
    return saverPid_ > 0;
  }, kPatience)) << daemon_.Errors();
  gfxPid_ = PidFromLog("pid ([0-9]+): launched xscreensaver-gfx");
  char exe[PATH_MAX] = {};
  const ssize_t length =
      readlink(("/proc/" + std::to_string(saverPid_) + "/exe").c_str(), exe, sizeof exe - 1);
  if (length > 0) {
    EXPECT_EQ(std::filesystem::path(exe), std::filesystem::canonical(saver_))
        << "the daemon ran another qorscr than the one built here";
  }

  // The saver's picture in the daemon's window: after the first morph,
  // only the drawing colour is lit, and two shots in a row agree.
  Screenshot shot;
  std::string why;
  ASSERT_TRUE(WaitFor([&] {
    Screenshot previous = shot;
    if (!TakeScreenshot(server_.Name(), shot, why)) return false;
    int lit = 0;
    for (uint32_t p : shot.pixels) {
      if (p == 0) continue;
      if (p != 0xFFFF00u) return false;
      ++lit;
    }
    return lit > 0 && lit <= 1000 && previous.pixels == shot.pixels;
  }, kPatience)) << why << "\n" << daemon_.Errors();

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

}  // namespace
}  // namespace qor::testing
