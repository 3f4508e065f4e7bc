// SPDX-License-Identifier: MIT
// A private X server for one test: Xvfb on a display number it picks
// itself, ready when Start returns.
#pragma once

#include <sys/types.h>

#include <string>

namespace qor::testing {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts `Xvfb -screen 0 WxHx24 -nolisten tcp` and waits until it takes
  // connections; with `dpi`, a screen whose physical size makes that many
  // dots an inch. False with a reason when Xvfb is missing or does not come
  // up; tests then skip.
  bool Start(int width, int height, std::string& why, int dpi = 0);
  // ":N"
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }
  // Ends the server and waits for it.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// True when `program` is an executable file in PATH (or a path to one).
bool HaveProgram(const std::string& program);

}  // namespace qor::testing
