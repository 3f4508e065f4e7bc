// SPDX-License-Identifier: MIT
// The instance, the clocks and the exit of the program.
#include <cstdio>
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_exit.h"
#include "platform/kernel/program_run.h"

namespace {

constexpr HINSTANCE kInstance = 0x0E00;

// Whether the program's entry is running, so that ExitProgram can unwind
// to the layer's entry.
struct EntryRunning {
  bool running = false;
};

bool& Running() { return qor::kernel::RunPart<EntryRunning>().running; }

}  // namespace

namespace qor::kernel {

HINSTANCE ProgramInstance() { return kInstance; }

void ExitProgram(int code) {
  if (Running()) throw ProgramExit{code};
  std::fflush(nullptr);
  std::exit(code);
}

TimeOfDay GetTimeOfDay() {
  const qor::host::TimeOfDay now = qor::host::CurrentHost().LocalTime();
  return TimeOfDay{now.hours, now.minutes, now.seconds, now.hundredths};
}

void SetInProgramRun(bool running) { Running() = running; }

}  // namespace qor::kernel

HINSTANCE GetModuleHandle(LPCSTR moduleName) {
  (void)moduleName;
  return kInstance;
}

DWORD GetTickCount() {
  if (!qor::host::HasHost()) return 0;
  return static_cast<DWORD>(qor::host::CurrentHost().NowMicros() / 1000);
}
