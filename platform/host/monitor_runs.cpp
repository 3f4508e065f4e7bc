// SPDX-License-Identifier: MIT
#include "platform/host/monitor_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/child_spawn.h"

// Starts, signals and collects the child processes that draw on the other monitors, and holds the
// child's side of the link. Start makes the two shared pipes if needed, puts their ends at
// descriptors 3 and 4 in the child and names these in QORSCR_MONITOR_LINK, from which LinkFds
// reads them back there. The child polls the first pipe for its end and writes to the second,
// which InputReported drains. A pid above 0 marks a run not yet collected; Reap and EndAll set it
// to -1 once waitpid has returned it.
extern char** environ;

namespace qor::host {
namespace {

// Where a run finds its two pipes.
constexpr int kLifeFd = 3;
constexpr int kInputFd = 4;
constexpr char kLinkVariable[] = "QORSCR_MONITOR_LINK";

bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// This process's environment without what says where a run is, then
// `settings` (which replace entries of the same names).
std::vector<std::string> RunEnvironment(const std::vector<std::string>& settings) {
  std::vector<std::string> names = {"QORSCR_MONITOR=", std::string(kLinkVariable) + "="};
  // The '=' stays in the name, so a setting "A=1" drops an inherited "A=0" but not "AB=2".
  for (const std::string& s : settings) names.push_back(s.substr(0, s.find('=') + 1));
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& n) { return StartsWith(entry, n); });
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), settings.begin(), settings.end());
  return out;
}

void SleepMillis(long millis) {
  timespec pause{0, millis * 1000000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

MonitorRuns::~MonitorRuns() {
  EndAll();
  for (int* pipe : {life_, input_}) {
    for (int i = 0; i < 2; ++i) {
      if (pipe[i] >= 0) close(pipe[i]);
      pipe[i] = -1;
    }
  }
}

void MonitorRuns::OpenPipes() {
  // Open pipes are kept, so that later runs share them; after EndAll only the life pipe is made
  // anew. O_CLOEXEC matters for the life pipe's write end: a child that inherited it would hold
  // off the very end it waits for.
  const bool opened = (life_[0] >= 0 || pipe2(life_, O_CLOEXEC) == 0) &&
                      (input_[0] >= 0 || pipe2(input_, O_CLOEXEC | O_NONBLOCK) == 0);
  if (!opened) {
    std::fprintf(stderr, "qorscr: no pipe for the other monitors' runs: %s\n",
                 std::strerror(errno));
  }
}

void MonitorRuns::End(Run& run) {
  // Collected by a later Reap; its window goes with it at once.
  if (run.pid > 0) kill(run.pid, SIGTERM);
}

bool MonitorRuns::Start(const PixelRect& area, const std::vector<std::string>& environment) {
  OpenPipes();
  if (life_[0] < 0 || input_[1] < 0) return false;
  MonitorRun monitor{area, ++lastNumber_};
  std::vector<std::string> settings = environment;
  settings.push_back("QORSCR_MONITOR=" + FormatMonitorRun(monitor));
  settings.push_back(std::string(kLinkVariable) + "=" + std::to_string(kLifeFd) + "," +
                     std::to_string(kInputFd));
  std::vector<std::string> env = RunEnvironment(settings);
  std::vector<std::string> args = {"qorscr"};
  args.insert(args.end(), args_.begin(), args_.end());
  std::vector<char*> argv, envp;
  // These pointers reach into the strings of args and env, so neither vector may change before
  // posix_spawn has returned.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // dup2 leaves the copies open across exec; nothing else of ours goes.
  posix_spawn_file_actions_adddup2(&actions, life_[0], kLifeFd);
  posix_spawn_file_actions_adddup2(&actions, input_[1], kInputFd);
  posix_spawn_file_actions_addclosefrom_np(&actions, kInputFd + 1);
  posix_spawnattr_t attributes;
  InitChildSpawnAttributes(attributes);
  // The program's own file, under its own name in the process list.
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  // The link itself serves when its target cannot be read or run, as when the file was replaced or
  // deleted while this process runs.
  std::string program = "/proc/self/exe";
  if (length > 0) {
    self[length] = '\0';
    if (access(self, X_OK) == 0) program = self;
  }
  pid_t pid = -1;
  const int error =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so the message uses that and not errno.
  if (error != 0) {
    std::fprintf(stderr, "qorscr: the run for monitor %s cannot be started: %s\n",
                 FormatMonitorRun(monitor).c_str(), std::strerror(error));
    return false;
  }
  runs_.push_back(Run{monitor, pid});
  return true;
}

void MonitorRuns::Reap() {
  for (Run& run : runs_) {
    // With WNOHANG a run still alive gives 0 and keeps its pid. A collected one gets -1, since the
    // system may reuse the number and a later kill would hit a stranger.
    if (run.pid > 0 && waitpid(run.pid, nullptr, WNOHANG) == run.pid) run.pid = -1;
  }
}

void MonitorRuns::EndAll() {
  for (Run& run : runs_) {
    if (run.pid > 0) kill(run.pid, SIGTERM);
  }
  // The pipe's end tells runs that missed the signal.
  if (life_[1] >= 0) {
    close(life_[1]);
    life_[1] = -1;
    if (life_[0] >= 0) close(life_[0]);
    life_[0] = -1;
  }
  // Polls every 10 ms; once the counted waits reach 1000 ms, what is left gets SIGKILL, which
  // cannot be ignored, so the blocking waitpid there can be relied on to return.
  for (int waited = 0;; waited += 10) {
    bool left = false;
    for (Run& run : runs_) {
      if (run.pid > 0 && waitpid(run.pid, nullptr, WNOHANG) == run.pid) run.pid = -1;
      left = left || run.pid > 0;
    }
    if (!left) break;
    if (waited >= 1000) {
      for (Run& run : runs_) {
        if (run.pid > 0) {
          kill(run.pid, SIGKILL);
          waitpid(run.pid, nullptr, 0);
          run.pid = -1;
        }
      }
      break;
    }
    SleepMillis(10);
  }
  runs_.clear();
}

bool MonitorRuns::InputReported() {
  if (input_[0] < 0) return false;
  // Reads until the non-blocking pipe is empty, so many bytes make one report and InputFd stops
  // being readable until new input.
  bool reported = false;
  char bytes[64];
  while (read(input_[0], bytes, sizeof bytes) > 0) reported = true;
  return reported;
}

namespace MonitorLink {
namespace {

// The two descriptors of QORSCR_MONITOR_LINK ("LIFE,INPUT"), or -1.
void LinkFds(int& life, int& input) {
  life = input = -1;
  const char* value = std::getenv(kLinkVariable);
  if (value == nullptr || std::getenv("QORSCR_MONITOR") == nullptr) return;
  int a = -1, b = -1;
  // "3,4" passes; "0,4" is refused, as descriptors below 3 are the standard streams.
  if (std::sscanf(value, "%d,%d", &a, &b) != 2 || a < 3 || b < 3) return;
  // F_GETFD fails on a descriptor that is not open, so a stale variable gives no link.
  if (fcntl(a, F_GETFD) < 0 || fcntl(b, F_GETFD) < 0) return;
  life = a;
  input = b;
}

}  // namespace

int Fd() {
  int life = -1, input = -1;
  LinkFds(life, input);
  return life;
}

bool PrimaryGone() {
  const int fd = Fd();
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  // Nothing is ever written: readable means the end, or a hang-up.
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void ReportInput() {
  int life = -1, input = -1;
  LinkFds(life, input);
  if (input < 0) return;
  const char byte = 'i';
  // A full pipe has said it already.
  [[maybe_unused]] const ssize_t written = write(input, &byte, 1);
}

}  // namespace MonitorLink

}  // namespace qor::host
