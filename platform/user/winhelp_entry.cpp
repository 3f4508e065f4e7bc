// SPDX-License-Identifier: MIT
// WinHelp itself: the commands it serves, the engine that already shows
// the file told over its channel (help_channel.h), and else a new engine,
// started by the system's part (winhelp_search.h).
#include <cstdio>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/user/help_channel.h"
#include "platform/user/user.h"
#include "platform/user/winhelp_search.h"

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
  (void)hwnd;  // the engine does not follow its callers
  (void)data;  // no command that is served takes any
  if (!helpFile || (command != HELP_INDEX && command != HELP_QUIT)) return FALSE;
  qor::user::ReapEndedEngines();
  std::string name = helpFile;
  // "FILE>window" names a window of the file; the engine has one.
  if (const size_t angle = name.find('>'); angle != std::string::npos) name.resize(angle);
  if (name.empty()) return FALSE;

  const std::string found = qor::user::FindHelpFile(name);
  // A file that is nowhere still goes to an engine, which says so.
  const std::string fileArgument = found.empty() ? name : found;
  const std::string channel = qor::user::EngineChannel(fileArgument);

  const char* verb = command == HELP_QUIT ? "quit" : "contents";
  if (!channel.empty() && qor::user::SendHelpCommand(channel, verb)) return TRUE;
  if (command == HELP_QUIT) return TRUE;  // no engine shows the file: nothing to end

  const std::string engine = qor::user::FindHelpEngine();
  if (engine.empty()) {
    std::fprintf(stderr, "%s: the help engine %s is not installed beside the program\n",
                 qor::kernel::ProgramName(), qor::user::kHelpEngineName);
    return FALSE;
  }
  return qor::user::StartEngineFor(engine, name, fileArgument, channel) ? TRUE : FALSE;
}
