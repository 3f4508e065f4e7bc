// SPDX-License-Identifier: MIT
// Where WinHelp looks for help files and for the help engine, and the
// engine it started last. Inside the layer, and for its tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qor::user {

// The name of the help engine's program.
inline constexpr const char* kHelpEngineName = "qorhelp";

// The folders of the program's own files, in the order they are searched:
// the running program's folder, then share/qorscr beside that folder.
std::vector<std::string> ProgramFileDirectories();

// The help file `name`: a name with a '/' as it is when it is there; a bare
// name in the program's own folders and then the Windows directory, where
// the name's case does not matter (QORSCR.HLP finds qorscr.hlp). Empty
// when it is nowhere.
std::string FindHelpFile(const std::string& name);

// The engine: beside the running program, then in libexec/qorscr beside
// its folder. Empty when it is not installed.
std::string FindHelpEngine();

// The channel (help_channel.h) of the engine that shows `fileArgument` on
// this program's screen: a headless screen is the program's own, so its
// engines serve only this process. Empty without a channel directory.
std::string EngineChannel(const std::string& fileArgument);

// The process WinHelp started last, -1 for none.
pid_t LastHelpEngineProcess();

// The system's part of WinHelp (winhelp.cpp, winhelp_win32.cpp); the
// rest, the same everywhere, is winhelp_entry.cpp.
//
// Collects the engines this program started that have ended, where the
// system leaves that to the program.
void ReapEndedEngines();
// Starts `engine` for the help file the caller named `name`, found as
// `fileArgument` (the name itself when it is nowhere), serving `channel`,
// without waiting for it. False, said on standard error where there is a
// reason to say, when it did not start.
bool StartEngineFor(const std::string& engine, const std::string& name,
                    const std::string& fileArgument, const std::string& channel);

}  // namespace qor::user
