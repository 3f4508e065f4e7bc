// SPDX-License-Identifier: MIT
#include "platform/host/x11/host.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/x11/connection.h"
#include "platform/host/x11/embedding.h"
#include "platform/host/x11/errors.h"
#include "platform/host/x11/host_class.h"
#include "platform/host/x11/termination.h"

namespace qor::host {
namespace {

// Builds the X11 host in one pass: takes over SIGTERM, reads from the arguments and environment
// whether to draw into a lent window, opens the connection, checks any lent window and hands the
// results to X11Host. A failure returns null and writes the reason to `error` if the caller gave
// one; once the connection is open, a failing path has to close it before returning.
std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr || *argv[0] == '\0') return "qorscr";
  const char* slash = std::strrchr(argv[0], '/');
  return slash != nullptr ? slash + 1 : argv[0];
}

}  // namespace

std::unique_ptr<Host> CreateX11Host(int argc, char** argv, std::string* error) {
  std::string reason;
  auto fail = [&](const std::string& why) -> std::unique_ptr<Host> {
    if (error != nullptr) *error = why;
    return nullptr;
  };
  const std::string program = ProgramName(argc, argv);
  // First of all, so that no SIGTERM of the start-up is lost.
  auto termination = std::make_unique<x11::TerminationSignal>(program);
  std::vector<std::string> args;
  // A null entry becomes an empty string, since a std::string cannot be built from a null pointer.
  for (int i = 1; i < argc && argv != nullptr; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  x11::Embedding embedding;
  // Done before the display is opened, so a failure here has no connection to close.
  if (!x11::ParseEmbedding(args, std::getenv("XSCREENSAVER_WINDOW"), embedding, reason)) {
    return fail(reason);
  }

  x11::InstallErrorHandlers(program);
  x11::Connection connection;
  if (!x11::OpenConnection(connection, reason)) return fail(reason);
  Display* display = connection.display;

  Window embedWindow = 0;
  int embedWidth = 0;
  int embedHeight = 0;
  if (embedding.target != x11::Embedding::Target::kOwnWindow) {
    embedWindow = embedding.target == x11::Embedding::Target::kRootWindow ? connection.root
                                                                           : embedding.windowId;
    XWindowAttributes attributes{};
    Status found;
    {
      // The id may name no window, which the server answers with an error. The XSync brings such
      // an error in while `quiet` is still in scope.
      x11::QuietErrors quiet;
      found = XGetWindowAttributes(display, embedWindow, &attributes);
      XSync(display, False);
    }
    char id[32];
    // In hexadecimal, as X tools print window ids: 42 reads 0x2a. At most "0x" and 16 digits, so
    // 32 bytes are enough.
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(embedWindow));
    if (!found) {
      x11::CloseConnection(connection);
      return fail(std::string("there is no window ") + id + " on the display");
    }
    if (!x11::VisualTakesOurPixels(display, attributes.visual, attributes.depth)) {
      x11::CloseConnection(connection);
      return fail(std::string("window ") + id + " is not a 24-bit TrueColor window");
    }
    // Only what we need to follow it: it is the daemon's window, and the
    // daemon takes the input.
    x11::WatchWindow(embedWindow);
    XSelectInput(display, embedWindow, ExposureMask | StructureNotifyMask);
    embedWidth = attributes.width;
    embedHeight = attributes.height;
  }
  return std::make_unique<x11::X11Host>(connection, program, embedWindow, embedWidth, embedHeight,
                                        std::move(termination));
}

}  // namespace qor::host
