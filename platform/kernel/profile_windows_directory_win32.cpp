// SPDX-License-Identifier: MIT
// Where profile files live on Windows: $QORSCR_WINDIR when set, else the
// program's folder in the user's roaming application data,
// "%APPDATA%\Qor Fractals". The real Windows directory is the machine's, not
// a place for one user's settings. Paths are UTF-8 (windows_text.h): the
// folder of a user whose name code page 1252 cannot spell is found, made
// and written like any other.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/kernel/profile_windows_directory.h"
#include "platform/kernel/windows_text.h"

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
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramFolder() {
  std::wstring file(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
  file.resize(length);
  const std::string path = Utf8FromWide(file);
  return path.substr(0, path.find_last_of("\\/"));
}

}  // namespace

std::string WindowsDirectoryPath() {
  const std::string dir = EnvironmentUtf8(L"QORSCR_WINDIR");
  if (!dir.empty()) return WithoutTrailingSeparators(dir);
  // Not verified: a folder that is not there yet is made by the first
  // write, and a read finds nothing in it.
  wchar_t* appData = nullptr;
  const bool found =
      SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &appData) == S_OK &&
      appData != nullptr;
  std::string folder = found ? Utf8FromWide(appData) : std::string();
  CoTaskMemFree(appData);
  // No profile of a user (a service): the program's own folder.
  if (folder.empty()) return ProgramFolder();
  return WithoutTrailingSeparators(folder) + "\\Qor Fractals";
}

std::string ProfilePath(const char* fileName) {
  // The program names its files in code page 1252.
  std::string name = Utf8FromCp1252(fileName != nullptr ? fileName : "");
  if (IsAbsolute(name)) return name;
  return WindowsDirectoryPath() + "\\" + name;
}

bool EnsureProfileDirectory(const std::string& profilePath) {
  const size_t last = profilePath.find_last_of("\\/");
  if (last == std::string::npos || last == 0) return true;
  const std::string dir = profilePath.substr(0, last);
  if (IsDirectory(dir)) return true;
  // From the top down. The folders under %APPDATA% are the user's alone
  // already: they inherit its access rights. The error of the level that
  // could not be made stays the thread's last error, for the message.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && !IsSeparator(dir[pos])) continue;
    const std::string level = dir.substr(0, pos);
    if (level.size() == 2 && level[1] == ':') continue;  // "C:"
    if (CreateDirectoryW(WideFromUtf8(level).c_str(), nullptr)) continue;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && IsDirectory(level)) continue;
    if (error == ERROR_ACCESS_DENIED && IsDirectory(level)) continue;  // a drive's root
    SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
    return false;
  }
  if (IsDirectory(dir)) return true;
  SetLastError(ERROR_PATH_NOT_FOUND);
  return false;
}

}  // namespace qor::kernel
