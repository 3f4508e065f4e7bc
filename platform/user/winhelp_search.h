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

}  // namespace qor::user
