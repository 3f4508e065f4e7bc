// SPDX-License-Identifier: MIT
// Which file a profile write replaces, and whether a link may lead there.
//
// A profile reached through symbolic links stays a link: the write goes to
// where the chain ends, and a link that points at nothing yet gets its
// target made. Links are followed only when nobody but this user and root
// could have put them there or changed them since: every link on the way
// is owned by the user or root, and so is every folder the walk passes,
// none of them writable by group or others. A folder with the sticky bit
// (such as /tmp) counts as safe too, since others cannot rename or remove
// what is in it. These are the checks sudo and ssh make of their own files;
// without them root, asked to write a CONTROL.INI in or through a folder
// another user can write, could be led into replacing any file.
#pragma once

#include <optional>
#include <string>

namespace qor::kernel {

// The path the write replaces: `path` itself when no link is on its way,
// else where its links lead (a target that is missing is the one to make).
// Nothing, with errno set and, for a link that is not safe to follow, one
// line on standard error, when the write must not go ahead: ELOOP for a
// chain of links that does not end, EPERM for an unsafe link.
std::optional<std::string> ProfileWriteTarget(const std::string& path);

}  // namespace qor::kernel
