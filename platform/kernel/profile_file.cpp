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
#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (it can report a
  // late write error).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || close(fd) == 0;
  }

 private:
  int fd_;
};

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

// A file replaced through a symbolic link stays a link: the target is what
// gets rewritten.
std::string ResolvedPath(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool LockExclusive(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Writes `text` to a new file beside `path` and renames it over `path`.
bool ReplaceFile(const std::string& path, std::string_view text, const struct stat* old) {
  std::string tempPath = path + ".XXXXXX";
  FileDescriptor temp(mkostemp(tempPath.data(), O_CLOEXEC));
  if (temp.get() < 0) return false;
  bool ok = true;
  if (old != nullptr) {
    // Keep the owner and permissions someone gave the file on purpose.
    if (fchown(temp.get(), old->st_uid, old->st_gid) != 0) {
      // Only root can give a file away; ours is then the owner, which is fine.
    }
    ok = fchmod(temp.get(), old->st_mode & 07777) == 0;
  } else {
    ok = fchmod(temp.get(), 0600) == 0;
  }
  ok = ok && WriteAll(temp.get(), text) && fsync(temp.get()) == 0;
  ok = temp.Close() && ok;
  ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  // The rename itself reaches the disk with its directory.
  FileDescriptor dir(open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  return true;
}

// A profile too large to be one is left alone, which silently turns its
// settings into the defaults: say so, once for each file in a program run.
void SayTooLarge(const std::string& path) {
  static std::set<std::string>& said = *[] {
    static std::set<std::string> paths;
    AddPlatformResetHook([] { paths.clear(); });
    return &paths;
  }();
  if (!said.insert(path).second) return;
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

bool UpdateProfileFile(const std::string& requestedPath,
                       const std::function<std::string(std::string_view current)>& edit) {
  std::string path = ResolvedPath(requestedPath);
  if (!EnsureProfileDirectory(path)) return false;

  FileDescriptor lock(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || !LockExclusive(lock.get())) return false;

  struct stat old;
  bool exists = stat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return false;
  std::string current;
  if (exists) {
    std::optional<std::string> text = ReadProfileFile(path);
    if (!text) return false;  // unreadable or not a profile: leave it alone
    current = std::move(*text);
  }

  std::string next = edit(current);
  if (next == current) return true;
  if (next.size() > kMaxProfileFileSize) return false;
  return ReplaceFile(path, next, exists ? &old : nullptr);
  // The lock goes with the descriptor, after the rename.
}

}  // namespace qor::kernel
