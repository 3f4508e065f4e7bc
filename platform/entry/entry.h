// SPDX-License-Identifier: MIT
// The process entry of a program on the layer: chooses the host, starts
// USER (the arrow pointer, the system's window classes), builds the
// command line and runs the program's WinMain. It stands above every layer
// and both hosts, the one place that knows which host runs.
//
// The host comes from QORSCR_HOST ("headless" or "x11"); without it, X11
// when DISPLAY is set (and the X11 host is built), else the headless host,
// which needs its input script in QORSCR_SCRIPT and its screen in
// QORSCR_SCREEN (WxH or WxH:AX:AY, default 640x480:1:1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/wintypes.h"

namespace qor::entry {

using ProgramMain = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Entries of the program besides WinMain, for command lines that ask for
// something else: the Windows build runs `changePassword` for a screen
// saver's "/a HWND". Null where the program has none.
struct ProgramEntries {
  ProgramMain changePassword = nullptr;
};

// The process entry: returns the exit code for main. Errors that stop the
// run before the program starts are one line on standard error: no display
// (exit code 1), a host that cannot start (1), a headless screen or script
// that does not parse (2).
int RunProgram(int argc, char** argv, const ProgramEntries& entries = {});

// Runs the program in this process on `host`, with `args` as the arguments
// after the program's name, and returns its exit code. All platform state
// (windows, classes, queue, timers, DCs, objects, cursor, host) is fresh at
// the start and gone at the end.
int RunProgramWithHost(std::unique_ptr<qor::host::Host> host,
                       const std::vector<std::string>& args);

// The same with another entry in place of WinMain, for tests of the layer.
int RunEntryWithHost(ProgramMain entry, std::unique_ptr<qor::host::Host> host,
                     const std::vector<std::string>& args);

}  // namespace qor::entry
