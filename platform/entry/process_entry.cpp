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

}  // namespace

int RunProgram(int argc, char** argv, const ProgramEntries&) {
  const char* hostName = std::getenv("QORSCR_HOST");
  const char* display = std::getenv("DISPLAY");
  std::string choice;
  if (hostName && *hostName) {
    choice = hostName;
    if (choice != "headless" && choice != "x11") {
      return Fail("QORSCR_HOST must be \"headless\" or \"x11\", not \"" + choice + "\"", 1);
    }
  } else {
#ifdef QOR_HAVE_X11
    choice = (display && *display) ? "x11" : "headless";
#else
    (void)display;
    choice = "headless";
#endif
  }

  std::unique_ptr<qor::host::Host> host;
  if (choice == "x11") {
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
          "no display: set DISPLAY to run on X11, or QORSCR_HOST=headless with "
          "QORSCR_SCRIPT=FILE to run on a memory screen",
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
