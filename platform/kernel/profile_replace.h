// SPDX-License-Identifier: MIT
// Replacing a profile file whole: a reader sees the old text or the new one,
// never a mixture, and a writer killed at any moment leaves no copy of the
// file (and of the password's stored form in it) lying about. Every
// function here expects the file's lock to be held (UpdateProfileFile).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

struct stat;

namespace qor::kernel {

// The one temporary name of `path`, "<path>.tmp": only the writer that
// holds the lock uses it, and the next one removes what a killed one left.
std::string ProfileTemporaryPath(const std::string& path);

// Removes what killed writers left beside `path`: the temporary file, and
// the "<name>.XXXXXX" copies of the writers that drew a fresh name each
// time (see LooksLikeDrawnSuffix).
void RemoveLeftoverCopies(const std::string& path);

// True for a six-character suffix as those writers drew it (letters and
// digits at random). A suffix that is one word in one case, or a word with
// a capital ("backup", "BACKUP", "Backup"), is a name someone chose and is
// never taken for one.
bool LooksLikeDrawnSuffix(std::string_view suffix);

// Writes `text` to a file of mode `mode` (with the owner of `old` when
// there is one and the process may give it), flushes it to the disk and
// renames it over `path`. The file has no name until it is complete where
// the file system allows (O_TMPFILE); elsewhere it is written under the
// temporary name. False, with `path` untouched and no temporary left, when
// any step fails.
bool ReplaceProfileFile(const std::string& path, std::string_view text, mode_t mode,
                        const struct stat* old);

}  // namespace qor::kernel
