// SPDX-License-Identifier: MIT
// Where profile files live: the platform's "Windows directory".
//
// $QORSCR_WINDIR when set, else $XDG_CONFIG_HOME/qorscr, else
// $HOME/.config/qorscr. It is looked up afresh on every call, so a changed
// environment moves every later profile call. Nothing here creates anything
// except EnsureProfileDirectory, which the writer calls.
#pragma once

#include <string>

namespace qor::kernel {

// The Windows directory, without a trailing slash.
std::string WindowsDirectoryPath();

// The path of a profile file: a name that starts with "/" as it is, any
// other name inside the Windows directory.
std::string ProfilePath(const char* fileName);

// The directory part of a path: "." for a bare name, "/" for a name at the
// root.
std::string DirectoryOf(const std::string& path);

// Creates the directory that will hold `profilePath` when it is missing,
// with its missing parents, each readable by the owner only (0700): the
// profile holds the stored password. True when the directory exists after.
bool EnsureProfileDirectory(const std::string& profilePath);

}  // namespace qor::kernel
