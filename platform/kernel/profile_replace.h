// SPDX-License-Identifier: MIT
// Replacing a profile file whole: a reader sees the old text or the new one,
// never a mixture, and a writer killed at any moment leaves no copy of the
// file (and of the password's stored form in it) lying about for long.
// Every function here expects the file's lock to be held
// (UpdateProfileFile).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

struct stat;

namespace qor::kernel {

// What every temporary name of `path` starts with: "<path>.qortmp-". A
// name a person would not type, so that what carries it is surely ours.
std::string ProfileTemporaryPrefix(const std::string& path);

// The number of random characters (a-z, 0-9) after the prefix.
inline constexpr size_t kTemporaryRandomLength = 12;

// True for a name made of the prefix of `name`'s profile and exactly
// kTemporaryRandomLength characters a-z, 0-9: "CONTROL.INI.qortmp-k3x9...".
bool IsProfileTemporaryName(std::string_view profileName, std::string_view name);

// Removes the temporary files killed writers left beside `path`: plain
// files of this user with a temporary name. The lock the caller holds says
// their writers are gone. Nothing else is touched: a person's
// "CONTROL.INI.bak001" or "CONTROL.INI.tmp" stays.
void RemoveLeftoverCopies(const std::string& path);

// Writes `text` to a file of mode `mode` (with the owner of `old` when
// there is one and the process may give it), flushes it to the disk and
// renames it over `path`. The file has no name until it is complete where
// the file system allows (O_TMPFILE); elsewhere it is written under a fresh
// temporary name. False, with `path` untouched, no temporary left and the
// reason in errno, when any step fails.
bool ReplaceProfileFile(const std::string& path, std::string_view text, mode_t mode,
                        const struct stat* old);

}  // namespace qor::kernel
