// SPDX-License-Identifier: MIT
#include "platform/host/x11/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace qor::host::x11 {
namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previousTerm;
struct sigaction previousAlarm;
sigset_t previousMask;
volatile sig_atomic_t requested = 0;
bool drained = false;
// Made before any signal can come: a handler may only write it out.
char lateLine[256];
size_t lateLineLength = 0;

void OnTerminate(int) {
  const int saved = errno;
  if (!requested) {
    requested = 1;
    alarm(kGraceSeconds);
    const char byte = 'T';
    if (pipeFds[1] >= 0) {
      [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
    }
  }
  errno = saved;
}

void OnDeadline(int) {
  [[maybe_unused]] ssize_t n = write(STDERR_FILENO, lateLine, lateLineLength);
  // By the signal that asked for the end, as after an orderly one (see
  // NoteStopSignal in host.h); all of this is safe in a handler.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTERM, &fallback, nullptr);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &term, nullptr);
  raise(SIGTERM);
  _exit(128 + SIGTERM);  // only if the signal could not end it
}

}  // namespace

TerminationSignal::TerminationSignal(const std::string& program) {
  requested = 0;
  drained = false;
  const int length = std::snprintf(lateLine, sizeof lateLine,
                                   "%s: still running %u s after SIGTERM; ending now\n",
                                   program.c_str(), kGraceSeconds);
  lateLineLength = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof lateLine - 1);
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) pipeFds[0] = pipeFds[1] = -1;

  struct sigaction deadline {};
  deadline.sa_handler = OnDeadline;
  sigemptyset(&deadline.sa_mask);
  sigaction(SIGALRM, &deadline, &previousAlarm);
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  // Last: a SIGTERM held by the mask the program started with arrives
  // here, now that its handler is in place.
  sigset_t ours;
  sigemptyset(&ours);
  sigaddset(&ours, SIGTERM);
  sigaddset(&ours, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &ours, &previousMask);
}

TerminationSignal::~TerminationSignal() {
  sigset_t ours;
  sigemptyset(&ours);
  sigaddset(&ours, SIGTERM);
  sigaddset(&ours, SIGALRM);
  sigprocmask(SIG_BLOCK, &ours, nullptr);
  alarm(0);
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGALRM, &previousAlarm, nullptr);
  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  if (pipeFds[0] >= 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
  }
  pipeFds[0] = pipeFds[1] = -1;
}

int TerminationSignal::Fd() const { return pipeFds[0]; }

bool TerminationSignal::Received() {
  if (!requested) return false;  // the common case costs no system call
  if (!drained && pipeFds[0] >= 0) {
    char buffer[16];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
  }
  drained = true;
  return true;
}

}  // namespace qor::host::x11
