// SPDX-License-Identifier: MIT
// Reading a profile file whole, and replacing it safely.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qor::kernel {

// Profile files are small; anything larger than this is not one, and is
// neither read nor rewritten (a rewrite could not keep it whole).
inline constexpr size_t kMaxProfileFileSize = 64u << 20;

// The bytes of the file, or nothing when it is missing, is not a regular
// file, cannot be read or is too large. Creates nothing. A file too large
// is said on standard error, once for each path in a program run. Without
// a text, errno says why.
std::optional<std::string> ReadProfileFile(const std::string& path);

// True when nothing at all is at `path` (nor its folder).
bool ProfileFileMissing(const std::string& path);

// Read-modify-write under the file's lock: takes the lock (an flock on
// "<path>.lock" beside the file, removed again when done), removes what
// killed writers left, reads the current text ("" when the file is
// missing), asks `edit` for the new text and, when it differs, writes it
// whole to a temporary file in the same directory, flushes it to the disk
// and renames it over the file. The lock is held until the rename is done,
// so two processes updating the same file one key each both see their key
// kept. A symbolic link is written through, to its target, when it is safe
// to follow (profile_write_target.h). When `storesSecret` (the edit stores
// a password) and the file can be read by others, it becomes 0600, with one
// line on standard error. Returns false, with the old file untouched, no
// temporary file left and the reason in errno, when any step fails.
bool UpdateProfileFile(const std::string& path,
                       const std::function<std::string(std::string_view current)>& edit,
                       bool storesSecret = false);

}  // namespace qor::kernel
