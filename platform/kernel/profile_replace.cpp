// SPDX-License-Identifier: MIT
#include "platform/kernel/profile_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/host/file_descriptor.h"
#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

using qor::host::FileDescriptor;

constexpr char kTemporaryMark[] = ".qortmp-";
constexpr char kRandomAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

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

// Keeps errno across the clean-up after a failure, so the caller learns
// why the write failed and not why the clean-up did.
void RemoveKeepingErrno(const std::string& path) {
  const int saved = errno;
  unlink(path.c_str());
  errno = saved;
}

std::string FreshTemporaryPath(const std::string& path) {
  unsigned char bytes[kTemporaryRandomLength] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // Without the kernel's randomness, the clock and the process still give
    // a name no other writer of this moment has.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20) ^
                   (static_cast<uint64_t>(getpid()) << 40);
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string name = ProfileTemporaryPrefix(path);
  for (const unsigned char b : bytes) name += kRandomAlphabet[b % (sizeof kRandomAlphabet - 1)];
  return name;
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
  const int saved = errno;
  const bool closed = file.Close();
  if (!ok) errno = saved;
  return closed && ok;
}

}  // namespace

std::string ProfileTemporaryPrefix(const std::string& path) { return path + kTemporaryMark; }

bool IsProfileTemporaryName(std::string_view profileName, std::string_view name) {
  const std::string prefix = std::string(profileName) + kTemporaryMark;
  if (name.size() != prefix.size() + kTemporaryRandomLength || !name.starts_with(prefix)) {
    return false;
  }
  for (const char c : name.substr(prefix.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void RemoveLeftoverCopies(const std::string& path) {
  DIR* dir = opendir(DirectoryOf(path).c_str());
  if (dir == nullptr) return;
  const std::string profileName = NameOf(path);
  const uid_t me = geteuid();
  while (const dirent* entry = readdir(dir)) {
    if (!IsProfileTemporaryName(profileName, entry->d_name)) continue;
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
  const std::string temp = FreshTemporaryPath(path);
  Unnamed unnamed = LinkUnnamedFile(temp, text, mode, old);
  const bool written = unnamed == Unnamed::kLinked ||
                       (unnamed == Unnamed::kUnsupported && WriteNamedFile(temp, text, mode, old));
  if (!written || rename(temp.c_str(), path.c_str()) != 0) {
    // A file this call did not make is never removed: O_EXCL refused it.
    if (written || errno != EEXIST) RemoveKeepingErrno(temp);
    return false;
  }
  // The rename itself reaches the disk with its directory.
  FileDescriptor dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  return true;
}

}  // namespace qor::kernel
