// SPDX-License-Identifier: MIT
// KERNEL: the program's instance and entry, its exit, the heap queries and
// the clocks.
#pragma once

#include "platform/wintypes.h"

// Calling conventions mean nothing on this machine; the names stay so that
// declarations read as they always have.
#define PASCAL
#define WINAPI
#define CALLBACK
#define FAR
#define NEAR

// The program's own entry, defined by the program (saver/). The layer's
// entry (qor::entry::RunProgram) calls it once with the instance, no
// previous instance, the command line and the show command SW_SHOWNORMAL.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand);

// The one instance of the one module; GetModuleHandle gives it for any name.
HINSTANCE GetModuleHandle(LPCSTR moduleName);

// The full path of the running program's file; returns the length copied
// (at most size - 1 characters and the terminator), 0 when it is unknown.
int GetModuleFileName(HINSTANCE instance, LPSTR fileName, int size);

// Milliseconds of the host's clock since the program started.
DWORD GetTickCount();

// Free memory in all, in bytes (the flag is ignored: there is one heap).
DWORD GetFreeSpace(UINT flags);
// The largest block that can be allocated, in bytes. Nothing moves, so
// compacting only measures.
DWORD GlobalCompact(DWORD minFree);

namespace qor::kernel {

// The instance handle of the program (what WinMain receives).
HINSTANCE ProgramInstance();

// Ends the program at once with `code`: the layer's entry returns `code`
// after unwinding. Outside a running program it ends the process.
[[noreturn]] void ExitProgram(int code);

// A local time of day.
struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// The local time of day now.
TimeOfDay GetTimeOfDay();

// The name of the running program ("qorscr", "qorfract"), for the one line
// the layer writes on standard error about what a user cannot mend.
const char* ProgramName();

}  // namespace qor::kernel
