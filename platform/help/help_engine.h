// SPDX-License-Identifier: MIT
// The help engine as a program: qorhelp FILE shows a help file in a help
// window until the window is closed. WinHelp starts it; a person may too.
//
// FILE is looked up as WinHelp looks it up (a name with a '/' as it is, a
// bare name among the program's own files and in the Windows directory),
// and a file that is not there, cannot be read or is not a help file is
// reported in a message box of the engine's own. Started by WinHelp, the
// engine listens on the channel $QORSCR_HELP_CHANNEL names, and when an
// engine listens there already it hands the contents command over and
// ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/help/help_file.h"

namespace qor::help {

// The caption of the engine's message boxes.
inline constexpr const char* kEngineCaption = "Help";

// Reads and parses the help file `argument` names. On failure returns
// nothing and puts the message box's text in *message.
std::optional<HelpFile> LoadHelpFile(const std::string& argument, std::string* message);

// The window's caption: the file's title, else the file's name.
std::string CaptionOf(const HelpFile& file, const std::string& argument);

// The program: `args` are its arguments after its name. Exit codes: 0 when
// the window was closed (or handed over), 1 after a message about the
// file, 2 for a wrong command line.
int RunHelpEngine(const std::vector<std::string>& args);

}  // namespace qor::help
