// SPDX-License-Identifier: MIT
// A private X server for one test: Xvfb (or Xephyr inside another
// server) on a display number it picks itself, ready when Start returns.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qor::testing {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts `Xvfb -screen 0 WxHx24 -nolisten tcp` and waits until it takes
  // connections; with `dpi`, a screen whose physical size makes that many
  // dots an inch; with `depth`, a screen of that depth. False with a reason
  // when Xvfb is missing or does not come up; tests then skip.
  bool Start(int width, int height, std::string& why, int dpi = 0, int depth = 24);
  // Starts Xephyr on the display `host` with these arguments after its
  // own (-displayfd and -nolisten tcp), for several heads
  // ("+xinerama", "-screen", "1280x1024", ...). False with a reason when
  // Xephyr is missing or does not come up.
  bool StartXephyr(const std::string& host, const std::vector<std::string>& args,
                   std::string& why);
  // ":N"
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }
  // Ends the server and waits for it.
  void Stop();

 private:
  // Runs `program` with -displayfd and `args`, DISPLAY set to `display`
  // when it is not empty, and waits until it takes connections.
  bool Launch(const std::string& program, const std::vector<std::string>& args,
              const std::string& display, std::string& why);

  pid_t pid_ = -1;
  std::string name_;
};

// True when `program` is an executable file in PATH (or a path to one).
bool HaveProgram(const std::string& program);

}  // namespace qor::testing
