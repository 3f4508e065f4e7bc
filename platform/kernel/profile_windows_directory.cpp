// SPDX-License-Identifier: MIT
#include "platform/kernel/profile_windows_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/kernel/profile.h"

namespace qor::kernel {
namespace {

// Works out which folder holds the profile files on POSIX systems, and makes that folder ahead of
// a write. ProfilePath builds on WindowsDirectoryPath, which reads its variables through
// Environment, where an unset variable and an empty one look the same. DirectoryOf and
// EnsureProfileDirectory work only on the path they are given and do not consult the environment.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string HomeDirectory() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  // No $HOME (a service, a cron job): the password database still knows.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no limit to name, so 16384 bytes stand in. The strings of entry
  // lie in this buffer, which must therefore live until pw_dir is copied.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd entry;
  struct passwd* result = nullptr;
  // A user without an entry is not an error: the call returns 0 and leaves result null.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr) {
    return result->pw_dir;
  }
  return "/";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string WindowsDirectoryPath() {
  std::string dir = Environment("QORSCR_WINDIR");
  if (!dir.empty()) return WithoutTrailingSlashes(dir);
  // The XDG base directory rules ignore a relative $XDG_CONFIG_HOME.
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') {
    config = WithoutTrailingSlashes(HomeDirectory());
    // Emptied, a home of "/" gives "/.config" rather than "//.config".
    if (config == "/") config.clear();
    config += "/.config";
  }
  return WithoutTrailingSlashes(config) + "/qorscr";
}

std::string ProfilePath(const char* fileName) {
  std::string name = fileName != nullptr ? fileName : "";
  if (!name.empty() && name.front() == '/') return name;
  return WindowsDirectoryPath() + "/" + name;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool EnsureProfileDirectory(const std::string& profilePath) {
  size_t slash = profilePath.rfind('/');
  if (slash == std::string::npos || slash == 0) return true;
  std::string dir = profilePath.substr(0, slash);
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) {
    // stat succeeded and set no error, so the caller gets ENOTDIR for a file in the folder's
    // place.
    if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
    return S_ISDIR(info.st_mode);
  }
  // Create from the top down; each new level 0700 whatever the umask says.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    // For "/a/b" the levels are "/a" at pos 2 and "/a/b" at pos 4, the end of dir.
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string level = dir.substr(0, pos);
    if (mkdir(level.c_str(), 0700) == 0) {
      // Reached only for a level made just now; one that was already there keeps its mode.
      chmod(level.c_str(), 0700);
    } else if (errno != EEXIST) {
      return false;
    }
  }
  if (stat(dir.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;
  return S_ISDIR(info.st_mode);
}

}  // namespace qor::kernel
