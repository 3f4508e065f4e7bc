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
#include "platform/host/printable_text.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_replace.h"
#include "platform/kernel/program_run.h"
#include "platform/kernel/profile_windows_directory.h"
#include "platform/kernel/profile_write_target.h"

namespace qor::kernel {
namespace {

// The writers' lock: an flock on "<path>.lock", a file that is there only
// while someone writes. It is never followed where it is a link, and the
// writer that removes it holds it: one that then takes the lock of the
// removed file sees that its name leads elsewhere now, and tries again.
class WriterLock {
 public:
  explicit WriterLock(const std::string& path) : name_(path + ".lock") {
    for (;;) {
      const int fd = open(name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
      if (fd < 0) return;
      struct stat held, named;
      if (!LockExclusive(fd) || fstat(fd, &held) != 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return;
      }
      if (lstat(name_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
          named.st_ino == held.st_ino) {
        fd_ = fd;
        return;
      }
      close(fd);  // its file went while this writer waited: try again
    }
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock() {
    if (fd_ < 0) return;
    const int saved = errno;
    unlink(name_.c_str());
    close(fd_);
    errno = saved;
  }
  bool held() const { return fd_ >= 0; }

 private:
  static bool LockExclusive(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) return false;
    }
    return true;
  }
  std::string name_;
  int fd_ = -1;
};

// A file that stores a password is not for others to read: the stored form
// is all a password check needs.
void SayMadePrivate(const std::string& path) {
  std::fprintf(stderr, "%s: %s stores a password and was readable by others: it is now 0600\n",
               ProgramName(), qor::host::PrintableText(path).c_str());
}

// A profile too large to be one is left alone, which silently turns its
// settings into the defaults: say so, once for each file in a program run.
struct PathsSaid {
  std::set<std::string> tooLarge;
};

std::set<std::string>& PathsSaidTooLarge() { return RunPart<PathsSaid>().tooLarge; }

void SayTooLarge(const std::string& path) {
  if (!PathsSaidTooLarge().insert(path).second) return;
  std::fprintf(stderr, "%s: %s is larger than %zu MB: its settings are ignored\n", ProgramName(),
               qor::host::PrintableText(path).c_str(), kMaxProfileFileSize >> 20);
}

}  // namespace

namespace {

std::optional<std::string> ReadProfile(const std::string& path, bool followLinks) {
  qor::host::BoundedFile file = qor::host::ReadBoundedFile(path, kMaxProfileFileSize, followLinks);
  if (file.status == qor::host::BoundedFile::Status::kTooLarge) SayTooLarge(path);
  switch (file.status) {
    case qor::host::BoundedFile::Status::kRead:
      return std::move(file.bytes);
    case qor::host::BoundedFile::Status::kMissing:
      errno = ENOENT;
      break;
    case qor::host::BoundedFile::Status::kUnreadable:
      errno = file.error;
      break;
    case qor::host::BoundedFile::Status::kDirectory:
      errno = EISDIR;
      break;
    case qor::host::BoundedFile::Status::kNotRegular:
      errno = EINVAL;
      break;
    case qor::host::BoundedFile::Status::kTooLarge:
      errno = EFBIG;
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadProfileFile(const std::string& path) { return ReadProfile(path, true); }

bool ProfileFileMissing(const std::string& path) {
  return access(path.c_str(), F_OK) != 0 && errno == ENOENT;
}

bool UpdateProfileFile(const std::string& requestedPath,
                       const std::function<std::string(std::string_view current)>& edit,
                       bool storesSecret) {
  const std::optional<std::string> target = ProfileWriteTarget(requestedPath);
  if (!target) return false;
  const std::string& path = *target;
  if (!EnsureProfileDirectory(path)) return false;

  const WriterLock lock(path);
  if (!lock.held()) return false;
  RemoveLeftoverCopies(path);

  // The links on the way were followed already: one found here now was put
  // there since, and is neither read nor given the new text's owner.
  struct stat old;
  bool exists = lstat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && S_ISLNK(old.st_mode)) {
    errno = ELOOP;
    return false;
  }
  std::string current;
  if (exists) {
    std::optional<std::string> text = ReadProfile(path, false);
    if (!text) return false;  // unreadable or not a profile: leave it alone
    current = std::move(*text);
  }

  const std::string next = edit(current);
  const mode_t mode = exists ? old.st_mode & 07777 : 0600;
  const bool makePrivate = storesSecret && (mode & 0044) != 0;
  if (next == current && !makePrivate) return true;
  if (next.size() > kMaxProfileFileSize) {
    errno = EFBIG;
    return false;
  }
  if (!ReplaceProfileFile(path, next, makePrivate ? 0600 : mode, exists ? &old : nullptr)) {
    return false;
  }
  if (makePrivate) SayMadePrivate(path);
  return true;
  // The lock goes after the rename, its file with it.
}

}  // namespace qor::kernel
