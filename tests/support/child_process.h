// SPDX-License-Identifier: MIT
// A program run by a test, with its output collected and its end awaited
// by polling, never by fixed sleeps.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::testing {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs argv[0] with these arguments and NAME=value settings added to the
  // environment; standard output and error go to files read back below.
  // `blocked` signals start blocked in the program, as a parent that
  // blocks them leaves them. False while the program started before is
  // still running.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             const std::vector<int>& blocked = {});
  pid_t Pid() const { return pid_; }

  // Waits up to `seconds` for the program to end; true with its exit code
  // (or 128 + signal) when it did.
  bool WaitForExit(double seconds, int& exitCode);
  bool Running();
  void Kill(int signal);

  std::string Output() const;
  std::string Errors() const;

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = 0;
  std::string outPath_;
  std::string errPath_;
};

// The running processes whose parent is `pid` (a program's own children).
std::vector<pid_t> ChildrenOf(pid_t pid);
// True when `pid` has ended (gone, or a zombie waiting for its parent).
bool ProcessEnded(pid_t pid);

// Polls `condition` every 10 ms until it holds or `seconds` pass.
bool WaitFor(const std::function<bool()>& condition, double seconds);

}  // namespace qor::testing
