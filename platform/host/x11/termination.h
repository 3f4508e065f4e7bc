// SIGTERM as an event: screen-saver daemons stop their modules with it, and
// the saver should then end like any other program of the layer, through
// its message loop and with exit code 0. The handler only writes a byte to
// a pipe (the one thing a handler can safely do); the host's wait watches
// the pipe next to the X connection.
#pragma once

namespace qor::host::x11 {

class TerminationSignal {
 public:
  // Installs the handler; the previous one comes back on destruction.
  TerminationSignal();
  ~TerminationSignal();
  TerminationSignal(const TerminationSignal&) = delete;
  TerminationSignal& operator=(const TerminationSignal&) = delete;

  // The end of the pipe to poll for reading; -1 when no pipe could be made.
  int Fd() const;
  // True once a SIGTERM has arrived (and stays true).
  bool Received();
};

}  // namespace qor::host::x11
