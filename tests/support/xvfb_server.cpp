// SPDX-License-Identifier: MIT
#include "tests/support/xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qor::testing {
namespace {

// Starts a private X server for a test and stops it again. Start and StartXephyr check that the
// program exists and assemble its arguments; Launch forks it, reads the display number it reports
// through a pipe, and proves the display with one connection. When a step after the fork fails,
// Stop clears up the process. The limit here covers the wait for the display number.
constexpr int kStartSeconds = 30;

uint64_t NowMillis() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace

bool HaveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  // With "/usr/bin:/bin" start goes from 0 to 9 to 14, which is past the length of 13 and ends the
  // loop.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Start(int width, int height, std::string& why, int dpi, int depth) {
  if (!HaveProgram("Xvfb")) {
    why = "Xvfb is not installed";
    return false;
  }
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  std::vector<std::string> args = {"-screen", "0", screen};
  if (dpi > 0) args.insert(args.end(), {"-dpi", std::to_string(dpi)});
  // Without -noreset the server would reset when its last client leaves, as happens right after
  // the trial connection in Launch.
  args.insert(args.end(), {"-nolisten", "tcp", "-noreset"});
  return Launch("Xvfb", args, "", why);
}

bool XvfbServer::StartXephyr(const std::string& host, const std::vector<std::string>& args,
                             std::string& why) {
  if (!HaveProgram("Xephyr")) {
    why = "Xephyr is not installed (xserver-xephyr)";
    return false;
  }
  std::vector<std::string> all = args;
  all.insert(all.end(), {"-nolisten", "tcp", "-noreset"});
  return Launch("Xephyr", all, host, why);
}

bool XvfbServer::Launch(const std::string& program, const std::vector<std::string>& args,
                        const std::string& display, std::string& why) {
  int fds[2];
  // Both ends close on exec, so the server keeps just the copy made by dup below.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    why = "no pipe";
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    // A test that crashes must not leave its server running behind it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Xvfb picks a free display and writes its number to this descriptor
    // once it accepts connections: no guessing, no race between tests.
    const int fd = dup(fds[1]);  // without close-on-exec
    const std::string fdText = std::to_string(fd);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    // A nested server such as Xephyr opens its window on the display named here.
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    std::vector<std::string> words = {program, "-displayfd", fdText};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    _exit(127);
  }
  // With the parent's write end closed, a server that dies gives end of file at once, where an
  // open one would hold the loop until the time limit. A failed fork ends the same way.
  close(fds[1]);
  std::string number;
  const uint64_t giveUp = NowMillis() + kStartSeconds * 1000u;
  // The newline marks the number as complete; without that test, display 12 could be taken for
  // display 1.
  while (number.empty() || number.back() != '\n') {
    const uint64_t now = NowMillis();
    // Leaving here also keeps the unsigned subtraction below from wrapping round.
    if (now >= giveUp) break;
    pollfd fd{fds[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(giveUp - now)) <= 0) break;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') {
    why = program + " did not start";
    Stop();
    return false;
  }
  number.pop_back();
  name_ = ":" + number;
  // Ready by its own word; one connection proves it.
  Display* connection = XOpenDisplay(name_.c_str());
  if (connection == nullptr) {
    why = "cannot connect to " + program + " on " + name_;
    Stop();
    return false;
  }
  XCloseDisplay(connection);
  return true;
}

void XvfbServer::Stop() {
  if (pid_ <= 0) return;
  // SIGTERM lets the server shut down in order and remove its lock file and socket, which SIGKILL
  // would leave behind.
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Makes a second Stop do nothing, such as the destructor's after a failed Launch.
  pid_ = -1;
}

}  // namespace qor::testing
