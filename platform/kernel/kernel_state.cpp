// SPDX-License-Identifier: MIT
// The instance, the clocks, the exit of the program and the reset hooks.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/kernel/program_exit.h"

namespace {

constexpr HINSTANCE kInstance = 0x0E00;

std::vector<void (*)()>& Hooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

bool& Running() {
  static bool running = false;
  return running;
}

}  // namespace

namespace qor::kernel {

HINSTANCE ProgramInstance() { return kInstance; }

void ExitProgram(int code) {
  if (Running()) throw ProgramExit{code};
  std::fflush(nullptr);
  std::exit(code);
}

qor::host::TimeOfDay GetTimeOfDay() { return qor::host::CurrentHost().LocalTime(); }

void AddPlatformResetHook(void (*hook)()) { Hooks().push_back(hook); }

void SetInProgramRun(bool running) { Running() = running; }

void ResetPlatformState() {
  // A copy: a hook may register further hooks the first time it runs.
  const std::vector<void (*)()> hooks = Hooks();
  for (auto hook : hooks) hook();
}

}  // namespace qor::kernel

HINSTANCE GetModuleHandle(LPCSTR moduleName) {
  (void)moduleName;
  return kInstance;
}

DWORD GetTickCount() {
  if (!qor::host::HasHost()) return 0;
  return static_cast<DWORD>(qor::host::CurrentHost().NowMicros() / 1000);
}
