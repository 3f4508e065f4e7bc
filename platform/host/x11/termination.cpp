#include "platform/host/x11/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace qor::host::x11 {
namespace {

int pipeFds[2] = {-1, -1};
struct sigaction previous;
volatile sig_atomic_t arrived = 0;
bool received = false;

void OnTerminate(int) {
  const int saved = errno;
  arrived = 1;
  const char byte = 'T';
  if (pipeFds[1] >= 0) {
    [[maybe_unused]] ssize_t n = write(pipeFds[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal() {
  received = false;
  arrived = 0;
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeFds[0] = pipeFds[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previous);
}

TerminationSignal::~TerminationSignal() {
  if (pipeFds[0] < 0) return;
  sigaction(SIGTERM, &previous, nullptr);
  close(pipeFds[0]);
  close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

int TerminationSignal::Fd() const { return pipeFds[0]; }

bool TerminationSignal::Received() {
  if (!arrived) return received;  // the common case costs no system call
  arrived = 0;
  received = true;
  if (pipeFds[0] >= 0) {
    char buffer[16];
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
  }
  return received;
}

}  // namespace qor::host::x11
