// SPDX-License-Identifier: MIT
// The process entry: the host is chosen here, then the program runs.
#include "platform/entry/entry.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/headless/host.h"
#include "platform/host/printable_text.h"
#include "platform/kernel/kernel.h"
#ifdef QOR_HAVE_X11
#include "platform/host/x11/host.h"
#endif
#ifdef QOR_HAVE_WAYLAND
#include "platform/host/wayland/host.h"
#endif

// Weak, so that a program that links the layer without an entry of its
// own (a test, a tool) links all the same: RunProgram then says so.
int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) __attribute__((weak));

namespace qor::entry {
namespace {

// `line` may quote a setting, a path or a script line as it came.
int Fail(const std::string& line, int code) {
  std::fprintf(stderr, "%s: %s\n", qor::kernel::ProgramName(),
               qor::host::PrintableText(line).c_str());
  return code;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The options by which a screen-saver daemon of X11 lends the saver its
// window; null when the command line has none.
const char* X11Option(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-root", "-window-id"}) {
      if (std::strcmp(argv[i], option) == 0) return option;
    }
  }
  return nullptr;
}

// Without QORSCR_HOST: a Wayland session's compositor natively, an X
// display alone through X11, else the memory screen. A saver that an X11
// daemon starts in its window (-root, -window-id, XSCREENSAVER_WINDOW)
// runs on X11 also in a Wayland session, where that window is XWayland's.
std::string DefaultHost(int argc, char** argv) {
  const bool x11Asked = X11Option(argc, argv) != nullptr || Set("XSCREENSAVER_WINDOW");
#ifdef QOR_HAVE_WAYLAND
  if (Set("WAYLAND_DISPLAY") && !(x11Asked && Set("DISPLAY"))) return "wayland";
#endif
#ifdef QOR_HAVE_X11
  if (Set("DISPLAY")) return "x11";
#endif
  (void)x11Asked;
  return "headless";
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramEntries&) {
  const char* hostName = std::getenv("QORSCR_HOST");
  std::string choice;
  if (hostName && *hostName) {
    choice = hostName;
    if (choice != "headless" && choice != "x11" && choice != "wayland") {
      return Fail("QORSCR_HOST must be \"wayland\", \"x11\" or \"headless\", not \"" + choice +
                      "\"",
                  1);
    }
  } else {
    choice = DefaultHost(argc, argv);
  }

  std::unique_ptr<qor::host::Host> host;
  if (choice == "wayland") {
#ifdef QOR_HAVE_WAYLAND
    if (const char* option = X11Option(argc, argv)) {
      return Fail(std::string(option) + " names an X11 window; it needs QORSCR_HOST=x11", 1);
    }
    std::string error;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    host = qor::host::CreateWaylandHost(args, &error, true);
    if (!host) return Fail(error, 1);
#else
    return Fail("this build has no Wayland host; use QORSCR_HOST=x11 or headless", 1);
#endif
  } else if (choice == "x11") {
#ifdef QOR_HAVE_X11
    std::string error;
    host = qor::host::CreateX11Host(argc, argv, &error, true);
    if (!host) return Fail(error.empty() ? "cannot open the X display" : error, 1);
#else
    return Fail("this build has no X11 host; use QORSCR_HOST=headless with QORSCR_SCRIPT", 1);
#endif
  } else {
    const char* script = std::getenv("QORSCR_SCRIPT");
    if (!script || !*script) {
      return Fail(
          "no display: set WAYLAND_DISPLAY or DISPLAY to run on Wayland or X11, or "
          "QORSCR_HOST=headless with QORSCR_SCRIPT=FILE to run on a memory screen",
          1);
    }
    std::string error;
    int code = 2;
    host = qor::host::HeadlessHost::FromEnvironment(&error, &code);
    if (!host) return Fail(error, code);
  }

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const int code = RunProgramWithHost(std::move(host), args);
  if (const int signal = qor::host::StopSignal(); signal != 0) {
    // Stopped by a signal, the program has ended cleanly through its loop;
    // now it ends by that signal, as a program without a handler would.
    // A screen-saver daemon takes that as the normal end of a module it
    // stopped, and an exit code, even 0, as a module that ended abnormally.
    // Unblocked for it: the program may have inherited it blocked.
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
  }
  return code;
}

int RunProgramWithHost(std::unique_ptr<qor::host::Host> host,
                       const std::vector<std::string>& args) {
  if (&WinMain == nullptr) {
    std::fprintf(stderr, "%s: this program has no WinMain\n", qor::kernel::ProgramName());
    return 1;
  }
  return RunEntryWithHost(&WinMain, std::move(host), args);
}

}  // namespace qor::entry
