// SPDX-License-Identifier: MIT
#pragma once

// Reading a secret from a terminal: while a TerminalEchoOff lives, the
// terminal on its descriptor does not show what is typed (the Return still
// moves to the next line). The settings come back when it ends, and also
// when the program is ended by Ctrl-C, Ctrl-\, a hang-up or SIGTERM in
// the meantime, so the terminal is never left without echo.

namespace qor::tools {

class TerminalEchoOff {
 public:
  // Does nothing when fd is not a terminal.
  explicit TerminalEchoOff(int fd);
  ~TerminalEchoOff();
  TerminalEchoOff(const TerminalEchoOff&) = delete;
  TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

  // Whether fd is a terminal whose echo is off now.
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace qor::tools
