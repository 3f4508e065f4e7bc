// SPDX-License-Identifier: MIT
// One run of the program: the host installed, the run's state made, the
// command line built, the entry called; ExitProgram and the end of the
// entry both come back here, and the run's state goes with its run.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/entry/entry.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_exit.h"
#include "platform/kernel/program_run.h"
#include "platform/user/controls/controls.h"
#include "platform/user/user.h"

namespace qor::entry {
namespace {

// The run-time support's code for a heap that cannot meet a request.
constexpr int kOutOfMemoryExitCode = 203;

// An allocation that cannot be met ends the program: nothing sensible
// can go on without the memory, and a half-made object is worse. Every
// allocation of the program comes here, the engine's included.
void OutOfMemory() {
  std::fprintf(stderr, "%s: out of memory\n", qor::kernel::ProgramName());
  std::fflush(stderr);
  std::_Exit(kOutOfMemoryExitCode);
}

// The run itself, on the installed host: its state is made here and goes
// when it returns.
int RunEntry(ProgramMain entry, const std::vector<std::string>& args) {
  qor::kernel::ProgramRun run;
  // The pointer starts as the arrow, as on a fresh desktop.
  SetCursor(LoadCursor(0, IDC_ARROW));
  // The system's control classes exist before the program's first window,
  // as on Windows: a program may create a "button" without any dialog.
  qor::user::RegisterSystemClasses();

  std::string commandLine;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) commandLine += ' ';
    commandLine += args[i];
  }
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');

  const std::new_handler previous = std::set_new_handler(&OutOfMemory);
  qor::kernel::SetInProgramRun(true);
  int code = 0;
  try {
    code = entry(qor::kernel::ProgramInstance(), 0, buffer.data(), SW_SHOWNORMAL);
  } catch (const qor::kernel::ProgramExit& exit) {
    code = exit.code;
  }
  qor::kernel::SetInProgramRun(false);
  std::set_new_handler(previous);
  std::fflush(stdout);
  return code;
}

}  // namespace

int RunEntryWithHost(ProgramMain entry, std::unique_ptr<qor::host::Host> host,
                     const std::vector<std::string>& args) {
  qor::host::InstallHost(std::move(host));
  const int code = RunEntry(entry, args);
  qor::host::InstallHost(nullptr);
  return code;
}

}  // namespace qor::entry
