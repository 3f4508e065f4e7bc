// SPDX-License-Identifier: MIT
// Where profile files live on Windows: $QORSCR_WINDIR when set, else the
// program's folder in the user's roaming application data,
// "%APPDATA%\Qor Fractals". The real Windows directory is the machine's, not
// a place for one user's settings. Paths are in the ANSI code page, as
// Windows' own ANSI functions take them.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

#include "platform/kernel/profile_windows_directory.h"

namespace qor::kernel {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithoutTrailingSeparators(std::string path) {
  // "C:\" stays itself: a drive's root keeps its separator.
  while (path.size() > 1 && IsSeparator(path.back()) &&
         !(path.size() == 3 && path[1] == ':'))
    path.pop_back();
  return path;
}

bool IsAbsolute(const std::string& path) {
  if (!path.empty() && IsSeparator(path[0])) return true;
  return path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string WindowsDirectoryPath() {
  const char* dir = std::getenv("QORSCR_WINDIR");
  if (dir && *dir) return WithoutTrailingSeparators(dir);
  char appData[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK) {
    // No profile of a user (a service): the program's own folder.
    GetModuleFileNameA(nullptr, appData, MAX_PATH);
    std::string folder = appData;
    return folder.substr(0, folder.find_last_of("\\/"));
  }
  return WithoutTrailingSeparators(appData) + "\\Qor Fractals";
}

std::string ProfilePath(const char* fileName) {
  std::string name = fileName != nullptr ? fileName : "";
  if (IsAbsolute(name)) return name;
  return WindowsDirectoryPath() + "\\" + name;
}

bool EnsureProfileDirectory(const std::string& profilePath) {
  const size_t last = profilePath.find_last_of("\\/");
  if (last == std::string::npos || last == 0) return true;
  const std::string dir = profilePath.substr(0, last);
  if (IsDirectory(dir)) return true;
  // From the top down. The folders under %APPDATA% are the user's alone
  // already: they inherit its access rights.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && !IsSeparator(dir[pos])) continue;
    const std::string level = dir.substr(0, pos);
    if (level.size() == 2 && level[1] == ':') continue;  // "C:"
    if (!CreateDirectoryA(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS &&
        !IsDirectory(level))
      return false;
  }
  return IsDirectory(dir);
}

}  // namespace qor::kernel
