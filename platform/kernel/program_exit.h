// SPDX-License-Identifier: MIT
// How ExitProgram ends a run: an exception that only the layer's entry
// catches, so that a test running the program in-process survives it.
#pragma once

namespace qor::kernel {

struct ProgramExit {
  int code;
};

// Marks the program's entry running (ExitProgram throws only then).
void SetInProgramRun(bool running);

}  // namespace qor::kernel
