// SPDX-License-Identifier: MIT
// `qorfract digest` on a terminal: the real program on a pseudo-terminal,
// typed at as a user types. What it shows is the terminal's screen.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

struct TerminalRun {
  std::string screen;  // everything the program made the terminal show
  int exitCode = -1;   // 128 + signal when a signal ended it
  bool echoAfterwards = false;
};

// Reads what the terminal shows until `until` appears (or, when empty,
// until the program has closed it); false when neither happens in time.
bool ReadScreen(int master, std::string& screen, const std::string& until) {
  for (int idle = 0; idle < 1000;) {  // 1000 polls of 10 ms without output
    if (!until.empty() && screen.find(until) != std::string::npos) return true;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) {
      ++idle;
      continue;
    }
    char chunk[256];
    const ssize_t got = read(master, chunk, sizeof chunk);
    if (got <= 0) return until.empty() || screen.find(until) != std::string::npos;  // EIO: closed
    screen.append(chunk, static_cast<std::size_t>(got));
  }
  return false;
}

TerminalRun TypeAt(const std::string& typed) {
  TerminalRun run;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    execl(QORFRACT_PATH, "qorfract", "digest", "--key", "0x10", static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_GT(pid, 0);
  if (pid < 0) return run;
  // Type only once the prompt is up: echo is off from then on.
  EXPECT_TRUE(ReadScreen(master, run.screen, "Password: ")) << run.screen;
  EXPECT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  ReadScreen(master, run.screen, "");
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  termios settings{};
  EXPECT_EQ(tcgetattr(master, &settings), 0);
  run.echoAfterwards = (settings.c_lflag & ECHO) != 0;
  close(master);
  return run;
}

TEST(DigestOnATerminal, TheTypedPasswordIsNotShown) {
  const TerminalRun run = TypeAt("secret\n");
  EXPECT_EQ(run.exitCode, 0);
  // The Return moves on a line; the password itself never appears.
  EXPECT_EQ(run.screen, "Password: \r\nsbxA@r\r\n");
  EXPECT_TRUE(run.echoAfterwards);
}

TEST(DigestOnATerminal, CtrlCGivesTheEchoBack) {
  const TerminalRun run = TypeAt("sec\x03");
  EXPECT_EQ(run.exitCode, 128 + SIGINT);
  EXPECT_TRUE(run.echoAfterwards);
}

}  // namespace
