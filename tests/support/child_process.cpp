// SPDX-License-Identifier: MIT
#include "tests/support/child_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace qor::testing {
namespace {

// Starts one program at a time by fork and exec, with its output sent to two temporary files, and
// polls for its end. Start creates the files and the process; Running reaps it and stores the exit
// code; WaitForExit polls Running through WaitFor; the destructor kills and reaps a program that
// still runs, then removes the files. The pair pid_ and exited_ guards each signal and wait.
// ChildrenOf and ProcessEnded look at other processes through /proc. Timing uses the monotonic
// clock, so setting the system time cannot stretch a wait.
double NowSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TempPath(const char* what) {
  std::string path = std::string("/tmp/qor-x11-test-") + what + "-XXXXXX";
  // mkstemp replaces the X's in place and creates the file, which is why the child can open it
  // without O_CREAT.
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

}  // namespace

bool WaitFor(const std::function<bool()>& condition, double seconds) {
  const double giveUp = NowSeconds() + seconds;
  for (;;) {
    // The condition is tested before the clock, so even a wait of 0 seconds tests it once.
    if (condition()) return true;
    if (NowSeconds() >= giveUp) return false;
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    int status;
    // Collects the killed child, which would otherwise stay a zombie until the test process ends.
    waitpid(pid_, &status, 0);
  }
  if (!outPath_.empty()) unlink(outPath_.c_str());
  if (!errPath_.empty()) unlink(errPath_.c_str());
}

bool ChildProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment,
                         const std::vector<int>& blocked) {
  // One program at a time; once it has ended, the object starts the next.
  if (pid_ > 0 && !exited_) return false;
  // The files of the run before go here, so its output has to be read before the next Start.
  if (!outPath_.empty()) unlink(outPath_.c_str());
  if (!errPath_.empty()) unlink(errPath_.c_str());
  exited_ = false;
  exitCode_ = 0;
  outPath_ = TempPath("out");
  errPath_ = TempPath("err");
  // Blocked from before the fork: a signal sent the moment Start returns
  // must find them blocked already.
  sigset_t mask, previous;
  sigemptyset(&mask);
  for (const int signal : blocked) sigaddset(&mask, signal);
  sigprocmask(SIG_BLOCK, &mask, &previous);
  pid_ = fork();
  // Restores the mask in the parent, also when fork failed. The child keeps the blocked set, and
  // execv passes it on to the program.
  if (pid_ != 0) sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // A test that crashes must not leave its saver running behind it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (const std::string& setting : environment) {
      // Splits at the first '=', so "A=b=c" sets A to "b=c".
      const size_t eq = setting.find('=');
      setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    const int out = open(outPath_.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errPath_.c_str(), O_WRONLY | O_TRUNC);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] has to be a path.
    execv(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the test. Start has returned
    // true by then, so a failed exec shows up as exit code 127.
    _exit(127);
  }
  return true;
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || exited_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    // Once the child is reaped its pid may be reused, so exited_ stops later waits and signals
    // from reaching a stranger.
    exited_ = true;
    // A program killed by SIGKILL (9) reports 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return true;
}

bool ChildProcess::WaitForExit(double seconds, int& exitCode) {
  // The result can be dropped because exited_ tells whether the program ended.
  WaitFor([this] { return !Running(); }, seconds);
  if (!exited_) return false;
  exitCode = exitCode_;
  return true;
}

void ChildProcess::Kill(int signal) {
  if (pid_ > 0 && !exited_) kill(pid_, signal);
}

std::string ChildProcess::Output() const { return ReadAll(outPath_); }
std::string ChildProcess::Errors() const { return ReadAll(errPath_); }

namespace {

// The state and the parent of a process, from /proc/PID/stat ("pid (comm)
// state ppid ...", where comm may hold anything but ends at the last ")").
bool ReadStat(pid_t pid, char& state, int& parent) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // With "12 (a) b) S 7" the last ") " leads to "S 7", where the first would give "b) S 7".
  const size_t close = line.rfind(") ");
  return close != std::string::npos &&
         std::sscanf(line.c_str() + close + 2, "%c %d", &state, &parent) == 2;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (dirent* entry = readdir(proc)) {
    // atoi gives 0 for names such as "self", and the test below passes over them. A process that
    // ends during the scan makes ReadStat fail and is left out too.
    const pid_t candidate = static_cast<pid_t>(std::atoi(entry->d_name));
    char state = 0;
    int parent = 0;
    if (candidate > 0 && ReadStat(candidate, state, parent) && parent == pid && state != 'Z') {
      children.push_back(candidate);
    }
  }
  closedir(proc);
  return children;
}

bool ProcessEnded(pid_t pid) {
  char state = 0;
  int parent = 0;
  return !ReadStat(pid, state, parent) || state == 'Z';
}

}  // namespace qor::testing
