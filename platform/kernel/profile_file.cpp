// SPDX-License-Identifier: MIT
#include "platform/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/host/bounded_file.h"
#include "platform/host/file_descriptor.h"
#include "platform/host/printable_text.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_replace.h"
#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

using qor::host::FileDescriptor;

// The file a write replaces. A profile reached through a symbolic link
// stays a link: the write goes to where the chain of links ends, and a
// link that points at nothing yet gets its target made. A chain that does
// not end is left as it is, and the write then fails on it.
std::string WriteTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return path;
    const std::string_view to(target, static_cast<size_t>(length));
    current = to.front() == '/' ? std::string(to) : DirectoryOf(current) + "/" + std::string(to);
  }
  return path;
}

bool LockExclusive(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// A file that stores a password is not for others to read: the stored form
// is all a password check needs.
void SayMadePrivate(const std::string& path) {
  std::fprintf(stderr, "%s: %s stores a password and was readable by others: it is now 0600\n",
               ProgramName(), qor::host::PrintableText(path).c_str());
}

// A profile too large to be one is left alone, which silently turns its
// settings into the defaults: say so, once for each file in a program run.
std::set<std::string>& PathsSaidTooLarge() {
  static std::set<std::string> paths;
  static const bool hooked = [] {
    AddPlatformResetHook([] { PathsSaidTooLarge().clear(); });
    return true;
  }();
  (void)hooked;
  return paths;
}

void SayTooLarge(const std::string& path) {
  if (!PathsSaidTooLarge().insert(path).second) return;
  std::fprintf(stderr, "%s: %s is larger than %zu MB: its settings are ignored\n", ProgramName(),
               qor::host::PrintableText(path).c_str(), kMaxProfileFileSize >> 20);
}

}  // namespace

std::optional<std::string> ReadProfileFile(const std::string& path) {
  qor::host::BoundedFile file = qor::host::ReadBoundedFile(path, kMaxProfileFileSize);
  if (file.status == qor::host::BoundedFile::Status::kTooLarge) SayTooLarge(path);
  if (file.status != qor::host::BoundedFile::Status::kRead) return std::nullopt;
  return std::move(file.bytes);
}

bool ProfileFileMissing(const std::string& path) {
  return access(path.c_str(), F_OK) != 0 && errno == ENOENT;
}

bool UpdateProfileFile(const std::string& requestedPath,
                       const std::function<std::string(std::string_view current)>& edit,
                       bool storesSecret) {
  const std::string path = WriteTarget(requestedPath);
  if (!EnsureProfileDirectory(path)) return false;

  FileDescriptor lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || !LockExclusive(lock.get())) return false;
  RemoveLeftoverCopies(path);

  struct stat old;
  bool exists = stat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  std::string current;
  if (exists) {
    std::optional<std::string> text = ReadProfileFile(path);
    if (!text) return false;  // unreadable or not a profile: leave it alone
    current = std::move(*text);
  }

  const std::string next = edit(current);
  const mode_t mode = exists ? old.st_mode & 07777 : 0600;
  const bool makePrivate = storesSecret && (mode & 0044) != 0;
  if (next == current && !makePrivate) return true;
  if (next.size() > kMaxProfileFileSize) return false;
  if (!ReplaceProfileFile(path, next, makePrivate ? 0600 : mode, exists ? &old : nullptr)) {
    return false;
  }
  if (makePrivate) SayMadePrivate(path);
  return true;
  // The lock goes with the descriptor, after the rename.
}

}  // namespace qor::kernel
