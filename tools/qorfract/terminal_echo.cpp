// SPDX-License-Identifier: MIT
#include "tools/qorfract/terminal_echo.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>

namespace qor::tools {
namespace {

// One terminal at a time: the signal handler needs the settings at hand.
int g_fd = -1;
termios g_saved{};

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
std::array<struct sigaction, kEndingSignals.size()> g_previous{};

void RestoreAndEnd(int signal) {
  tcsetattr(g_fd, TCSANOW, &g_saved);  // async-signal-safe
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // ends the program as the signal would have
}

}  // namespace

TerminalEchoOff::TerminalEchoOff(int fd) {
  if (g_fd >= 0 || !isatty(fd) || tcgetattr(fd, &g_saved) != 0) return;
  g_fd = fd;
  struct sigaction handler {};
  handler.sa_handler = RestoreAndEnd;
  sigemptyset(&handler.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &handler, &g_previous[i]);
  }
  termios quiet = g_saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  quiet.c_lflag |= ECHONL;
  // Flushing drops what was typed ahead: it has been shown already.
  active_ = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
  if (!active_) {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
      sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    }
    g_fd = -1;
  }
}

TerminalEchoOff::~TerminalEchoOff() {
  if (!active_) return;
  tcsetattr(g_fd, TCSANOW, &g_saved);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &g_previous[i], nullptr);
  }
  g_fd = -1;
}

}  // namespace qor::tools
