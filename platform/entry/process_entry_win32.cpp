// SPDX-License-Identifier: MIT
// The process entry of the Windows build: the screen-saver command line
// chooses what runs and where, and the program runs on the Win32 host.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/entry/entry.h"
#include "platform/host/win32/host.h"
#include "platform/host/win32/saver_command_line.h"
#include "platform/kernel/kernel.h"

namespace qor::entry {
namespace {

// The line on standard error, and in a message box as well unless the
// program was to draw a preview: the display settings start one whenever
// their little monitor shows, and a preview that cannot be drawn is only
// not drawn.
int Fail(const std::string& line, int code, bool preview) {
  std::fprintf(stderr, "%s: %s\n", qor::kernel::ProgramName(), line.c_str());
  if (!preview) qor::host::ShowStartError(std::string(qor::kernel::ProgramName()) + ": " + line);
  return code;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramEntries& entries) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  qor::host::win32::SaverCommandLine line;
  std::string error;
  // Only a preview's command line can be wrong.
  if (!qor::host::win32::ParseSaverCommandLine(args, line, error)) return Fail(error, 2, true);
  const bool preview = line.mode == qor::host::win32::SaverCommandLine::Mode::kPreview;

  qor::host::Win32HostOptions options;
  if (line.mode == qor::host::win32::SaverCommandLine::Mode::kPreview) {
    options.previewParent = line.window;
  } else {
    options.owner = line.window;
  }
  if (line.mode == qor::host::win32::SaverCommandLine::Mode::kChangePassword &&
      !entries.changePassword)
    return Fail("this program has no change-password dialog", 2, false);
  std::unique_ptr<qor::host::Host> host = qor::host::CreateWin32Host(options, &error);
  if (!host) return Fail(error, 1, preview);
  if (line.mode == qor::host::win32::SaverCommandLine::Mode::kChangePassword)
    return RunEntryWithHost(entries.changePassword, std::move(host), line.programArgs);
  return RunProgramWithHost(std::move(host), line.programArgs);
}

int RunProgramWithHost(std::unique_ptr<qor::host::Host> host,
                       const std::vector<std::string>& args) {
  return RunEntryWithHost(&WinMain, std::move(host), args);
}

}  // namespace qor::entry
