// SPDX-License-Identifier: MIT
// WinHelp in the Windows build: hands a help file to the help engine,
// qorhelp.exe beside the program. The engine that already shows the file
// gets the command over its channel (help_channel_win32.cpp) and brings
// its window forward; otherwise a new engine is started with
// CreateProcessW, so no shell ever reads the file's name, and the caller
// does not wait for it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_windows_directory.h"
#include "platform/user/help_channel.h"
#include "platform/user/help_engine_process.h"
#include "platform/user/user.h"
#include "platform/user/winhelp_search.h"

namespace qor::user {
namespace {

bool HasFolder(const std::string& name) {
  return name.find_first_of("\\/:") != std::string::npos;
}

}  // namespace

std::vector<std::string> ProgramFileDirectories() {
  const std::string dir = ProgramFolder();
  if (dir.empty()) return {};
  return {dir};
}

std::string FindHelpFile(const std::string& name) {
  if (name.empty()) return {};
  if (HasFolder(name)) return IsFilePath(name) ? name : std::string();
  // Windows finds a name in any case.
  std::vector<std::string> dirs = ProgramFileDirectories();
  dirs.push_back(qor::kernel::WindowsDirectoryPath());
  for (const std::string& dir : dirs) {
    const std::string path = dir + "\\" + name;
    if (IsFilePath(path)) return path;
  }
  return {};
}

std::string FindHelpEngine() {
  const std::string dir = ProgramFolder();
  if (dir.empty()) return {};
  const std::string engine = dir + "\\" + kHelpEngineName + ".exe";
  return IsFilePath(engine) ? engine : std::string();
}

std::string EngineChannel(const std::string& fileArgument) {
  const std::string found = FindHelpFile(fileArgument);
  return HelpChannelPath("", found.empty() ? fileArgument : found);
}

pid_t LastHelpEngineProcess() { return -1; }

}  // namespace qor::user

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
  (void)hwnd;  // the engine does not follow its callers
  (void)data;  // no command that is served takes any
  if (!helpFile || (command != HELP_INDEX && command != HELP_QUIT)) return FALSE;
  std::string name = helpFile;
  // "FILE>window" names a window of the file; the engine has one.
  if (const size_t angle = name.find('>'); angle != std::string::npos) name.resize(angle);
  if (name.empty()) return FALSE;

  // The engine looks the name up as this program does, beside it first;
  // a file that is nowhere still goes to it, and it says so.
  const std::string channel = qor::user::EngineChannel(name);
  const char* verb = command == HELP_QUIT ? "quit" : "contents";
  if (qor::user::SendHelpCommand(channel, verb)) return TRUE;
  if (command == HELP_QUIT) return TRUE;  // no engine shows the file: nothing to end

  const std::string engine = qor::user::FindHelpEngine();
  if (engine.empty()) {
    std::fprintf(stderr, "%s: the help engine %s is not installed beside the program\n",
                 qor::kernel::ProgramName(), qor::user::kHelpEngineName);
    return FALSE;
  }
  unsigned long error = 0;
  if (!qor::user::StartHelpEngine(engine, name, channel, &error)) {
    std::fprintf(stderr, "%s: the help engine %s cannot be started (error %lu)\n",
                 qor::kernel::ProgramName(), engine.c_str(), error);
    return FALSE;
  }
  return TRUE;
}
