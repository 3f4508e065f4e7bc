// SPDX-License-Identifier: MIT
// What happens when the X server reports an error or goes away.
//
// Xlib's own handlers end the program on any protocol error. Most errors
// the host meets are not worth dying for: the window a daemon lent us may
// be destroyed between two frames, and a shared-memory attach fails on a
// remote display. So protocol errors are counted, the lent window's
// failures are noted for the host to end cleanly, and anything else is
// reported on standard error a few times and then only counted.
//
// A lost connection cannot be survived: Xlib gives the program no way back
// from its I/O error handler. The handler says so in one line and ends the
// process at once with exit code 1, without running destructors that would
// talk to the dead connection again.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace qor::host::x11 {

void InstallErrorHandlers(const std::string& programName);

// Every protocol error so far; compare two readings around a request.
unsigned long ProtocolErrorCount();

// Errors on this window (the one lent by a daemon) mean it is gone.
void WatchWindow(Window window);
bool WatchedWindowFailed();

// While one lives, errors are counted but not reported (a probe that may
// fail on purpose).
class QuietErrors {
 public:
  QuietErrors();
  ~QuietErrors();
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
};

}  // namespace qor::host::x11
