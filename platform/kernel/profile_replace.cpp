// SPDX-License-Identifier: MIT
#include "platform/kernel/profile_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host/file_descriptor.h"
#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

using qor::host::FileDescriptor;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Owner, mode, text, then the disk: the file holds all of it before it
// gets a name or replaces anything.
bool Fill(int fd, std::string_view text, mode_t mode, const struct stat* old) {
  if (old != nullptr && fchown(fd, old->st_uid, old->st_gid) != 0) {
    // Only root can give a file away; ours is then the owner, which is fine.
  }
  return fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
}

enum class Unnamed { kUnsupported, kFailed, kLinked };

// The complete text under the temporary name, by way of an unnamed file:
// killed before the link, the writer leaves nothing at all. Unsupported
// where the file system has no unnamed files (or /proc is missing), with
// nothing made.
Unnamed LinkUnnamedFile(const std::string& temp, std::string_view text, mode_t mode,
                        const struct stat* old) {
  FileDescriptor file(open(DirectoryOf(temp).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (file.get() < 0) return Unnamed::kUnsupported;
  // A full disk would fail the named way as well.
  if (!Fill(file.get(), text, mode, old)) return Unnamed::kFailed;
  const std::string self = "/proc/self/fd/" + std::to_string(file.get());
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    return Unnamed::kUnsupported;
  }
  return file.Close() ? Unnamed::kLinked : Unnamed::kFailed;
}

bool WriteNamedFile(const std::string& temp, std::string_view text, mode_t mode,
                    const struct stat* old) {
  FileDescriptor file(
      open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.get() < 0) return false;
  const bool ok = Fill(file.get(), text, mode, old);
  return file.Close() && ok;
}

}  // namespace

std::string ProfileTemporaryPath(const std::string& path) { return path + ".tmp"; }

bool LooksLikeDrawnSuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  int lower = 0, upper = 0, digits = 0;
  for (const char c : suffix) {
    if (c >= 'a' && c <= 'z') {
      ++lower;
    } else if (c >= 'A' && c <= 'Z') {
      ++upper;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  const int kinds = (lower > 0) + (upper > 0) + (digits > 0);
  const bool capitalised = upper == 1 && lower == 5 && suffix[0] >= 'A' && suffix[0] <= 'Z';
  return kinds >= 2 && !capitalised;
}

void RemoveLeftoverCopies(const std::string& path) {
  unlink(ProfileTemporaryPath(path).c_str());
  DIR* dir = opendir(DirectoryOf(path).c_str());
  if (dir == nullptr) return;
  const std::string prefix = NameOf(path) + ".";
  const uid_t me = geteuid();
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix ||
        !LooksLikeDrawnSuffix(name.substr(prefix.size()))) {
      continue;
    }
    // Only a plain file of ours: never what a link points to.
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == me) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}

bool ReplaceProfileFile(const std::string& path, std::string_view text, mode_t mode,
                        const struct stat* old) {
  const std::string temp = ProfileTemporaryPath(path);
  unlink(temp.c_str());  // a killed writer's; the lock says no one else's
  Unnamed unnamed = LinkUnnamedFile(temp, text, mode, old);
  const bool written = unnamed == Unnamed::kLinked ||
                       (unnamed == Unnamed::kUnsupported && WriteNamedFile(temp, text, mode, old));
  if (!written || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with its directory.
  FileDescriptor dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  return true;
}

}  // namespace qor::kernel
