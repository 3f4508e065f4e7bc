// SPDX-License-Identifier: MIT
// WinHelp's own part in the Windows build (winhelp_entry.cpp has the
// rest): help files and the help engine, qorhelp.exe, beside the program;
// a new engine started with CreateProcessW, so no shell ever reads the
// file's name, and the caller does not wait for it.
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

// Windows collects ended processes itself.
void ReapEndedEngines() {}

bool StartEngineFor(const std::string& engine, const std::string& name,
                    const std::string& fileArgument, const std::string& channel) {
  (void)fileArgument;  // the engine looks the name up as this program does
  unsigned long error = 0;
  if (!StartHelpEngine(engine, name, channel, &error)) {
    std::fprintf(stderr, "%s: the help engine %s cannot be started (error %lu)\n",
                 qor::kernel::ProgramName(), engine.c_str(), error);
    return false;
  }
  return true;
}

}  // namespace qor::user
