// SPDX-License-Identifier: MIT
#include "platform/host/x11/errors.h"

#include <unistd.h>

#include <cstdio>

namespace qor::host::x11 {
namespace {

// Keeps the error state at file level because Xlib calls its handlers without a context pointer. A
// protocol error is counted first, then matched against the watched window, and only then held
// against the quiet depth and the report limit. Errors arrive asynchronously, so a caller reading
// the count or ending a quiet scope must have synchronised with the server first.
std::string program = "qorscr";
unsigned long errorCount = 0;
int quietDepth = 0;
int reported = 0;
constexpr int kMaxReported = 5;
Window watched = 0;
bool watchedFailed = false;

int OnProtocolError(Display* display, XErrorEvent* error) {
  ++errorCount;
  if (watched != 0 && error->resourceid == watched &&
      (error->error_code == BadWindow || error->error_code == BadDrawable ||
       error->error_code == BadMatch)) {
    watchedFailed = true;
    return 0;
  }
  if (quietDepth > 0 || reported >= kMaxReported) return 0;
  ++reported;
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error on request %d: %s\n", program.c_str(), error->request_code,
               text);
  return 0;
}

int OnConnectionLost(Display*) {
  std::fprintf(stderr, "%s: lost the connection to the X display\n", program.c_str());
  // _exit flushes no stdio buffers.
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

void InstallErrorHandlers(const std::string& programName) {
  program = programName;
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnConnectionLost);
}

unsigned long ProtocolErrorCount() { return errorCount; }

void WatchWindow(Window window) {
  watched = window;
  // A failure noted for the window watched before must not count against the new one.
  watchedFailed = false;
}

bool WatchedWindowFailed() { return watchedFailed; }

// A depth, not a flag, so that scopes can nest.
QuietErrors::QuietErrors() { ++quietDepth; }
QuietErrors::~QuietErrors() { --quietDepth; }

}  // namespace qor::host::x11
