// SPDX-License-Identifier: MIT
// The help engine's program on Windows (qorhelp.exe), for WinHelp: where
// the running program's files lie and how the engine is started. Windows
// build only; paths are UTF-8 (windows_text.h).
#pragma once

#include <string>

namespace qor::user {

// The running program's folder, without a trailing separator.
std::string ProgramFolder();

// Whether `path` names a file (not a folder).
bool IsFilePath(const std::string& path);

// Starts `engine` with the one argument `fileArgument` and
// QORSCR_HELP_CHANNEL=`channel` in its environment, through CreateProcessW
// (no shell reads the name), without waiting for it. False, with the
// system's error code, when it cannot be started.
bool StartHelpEngine(const std::string& engine, const std::string& fileArgument,
                     const std::string& channel, unsigned long* error);

}  // namespace qor::user
