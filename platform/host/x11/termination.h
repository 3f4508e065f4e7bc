// SPDX-License-Identifier: MIT
// SIGTERM as an event: screen-saver daemons stop their modules with it, and
// the saver should then end like any other program of the layer, through
// its message loop; the process entry then ends it by the signal itself
// (see NoteStopSignal in host.h). The handler only writes a byte to
// a pipe (the one thing a handler can safely do); the host's wait watches
// the pipe next to the X connection.
//
// The signal is taken from the moment the host starts to be made, before
// the display is opened, so no SIGTERM of start-up goes to the default
// action or waits in a mask the program inherited. And it is never lost
// in a program that cannot get back to its loop (a display that stopped
// answering holds every round trip): when the orderly end has not come
// kGraceSeconds after the signal, the process ends at once, with one line
// saying so, by the signal.
#pragma once

#include <string>

namespace qor::host::x11 {

inline constexpr unsigned kGraceSeconds = 3;

class TerminationSignal {
 public:
  // Installs the handlers of SIGTERM and of its deadline (SIGALRM) and
  // unblocks both; handlers and mask come back on destruction, and a
  // deadline still running is called off. `program` starts the deadline's
  // line on standard error.
  explicit TerminationSignal(const std::string& program);
  ~TerminationSignal();
  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

  // The end of the pipe to poll for reading; -1 when no pipe could be made.
  int Fd() const;
  // True once a SIGTERM has arrived (and stays true).
  bool Received();
};

}  // namespace qor::host::x11
