// SPDX-License-Identifier: MIT
// GetPrivateProfileInt, GetPrivateProfileString and
// WritePrivateProfileString: the profile functions over the parser and the
// file access of this folder.
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kernel/profile.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_parse.h"
#include "platform/kernel/profile_windows_directory.h"
#ifdef _WIN32
#include "platform/kernel/windows_text.h"
#endif

namespace {

using qor::kernel::ProfilePath;
using qor::kernel::ReadProfileFile;

// The line end of a profile file this program makes: the system's own.
#ifdef _WIN32
constexpr std::string_view kNewProfileLineEnd = "\r\n";
#else
constexpr std::string_view kNewProfileLineEnd = "\n";
#endif

// A value ends at a NUL byte, as every text does for the program.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

int CopyText(std::string_view text, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

// Names one after another, each terminated, and one more terminator at the
// end. A list cut short keeps whole bytes up to size - 2 and ends in two
// terminators, as on Windows.
int CopyNameList(const std::vector<std::string_view>& names, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  size_t room = static_cast<size_t>(size) - 2;  // bytes before the final two terminators
  size_t used = 0;
  for (std::string_view name : names) {
    name = UpToNul(name);
    size_t need = name.size() + 1;
    if (used + need > room + 1) {
      size_t part = room > used ? room - used : 0;
      std::memcpy(buffer + used, name.data(), std::min(part, name.size()));
      buffer[room] = '\0';
      buffer[room + 1] = '\0';
      return static_cast<int>(room);
    }
    std::memcpy(buffer + used, name.data(), name.size());
    used += name.size();
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  if (used == 0) buffer[1] = '\0';  // an empty list is two terminators
  return static_cast<int>(used);
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  UINT fallback = static_cast<UINT>(static_cast<unsigned>(defaultValue) & 0xFFFFu);
  if (section == nullptr || key == nullptr) return fallback;
  std::optional<std::string> text = ReadProfileFile(ProfilePath(fileName));
  if (!text) return fallback;
  std::optional<std::string_view> value = qor::kernel::FindProfileValue(*text, section, key);
  if (!value) return fallback;
  return qor::kernel::ProfileValueToUint(UpToNul(*value));
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName) {
  std::optional<std::string> text = ReadProfileFile(ProfilePath(fileName));
  std::string_view contents = text ? std::string_view(*text) : std::string_view();
  if (section == nullptr) {
    return CopyNameList(qor::kernel::ListProfileSections(contents), buffer, size);
  }
  if (key == nullptr) {
    return CopyNameList(qor::kernel::ListProfileKeys(contents, section), buffer, size);
  }
  std::optional<std::string_view> value = qor::kernel::FindProfileValue(contents, section, key);
  if (value) return CopyText(UpToNul(*value), buffer, size);
  return CopyText(defaultValue != nullptr ? defaultValue : "", buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr || fileName == nullptr || fileName[0] == '\0' ||
      !qor::kernel::IsWritableProfileEntry(section, key != nullptr ? key : "x",
                                           value != nullptr ? value : "")) {
    errno = EINVAL;
    return FALSE;
  }
  const std::string path = ProfilePath(fileName);
  // Removing from a file that is not there changes nothing, and creates
  // nothing either (no directory, no lock file).
  if ((key == nullptr || value == nullptr) && qor::kernel::ProfileFileMissing(path)) {
    return TRUE;
  }
  std::string sectionName = section;
  std::string keyName = key != nullptr ? key : "";
  std::string valueText = value != nullptr ? value : "";
  // Passwords are stored under that key (the saver's, Windows' own screen
  // saver's): a file that stores one is kept from other users.
  const bool storesSecret = !valueText.empty() && strcasecmp(keyName.c_str(), "Password") == 0;
  bool ok = qor::kernel::UpdateProfileFile(
      path,
      [&](std::string_view current) -> std::string {
        if (key == nullptr) return qor::kernel::WithoutProfileSection(current, sectionName);
        if (value == nullptr) return qor::kernel::WithoutProfileKey(current, sectionName, keyName);
        return qor::kernel::WithProfileValue(current, sectionName, keyName, valueText,
                                             kNewProfileLineEnd);
      },
      storesSecret);
  return ok ? TRUE : FALSE;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  std::string dir = qor::kernel::WindowsDirectoryPath();
#ifdef _WIN32
  // The path is UTF-8 inside; the program's texts are code page 1252.
  dir = qor::kernel::Cp1252FromUtf8(dir);
#endif
  // Like Windows: the length copied without the terminator, or, when the
  // buffer is too small, the size it needs with the terminator (and nothing
  // copied). A path beyond 16 bits of length cannot be reported.
  if (dir.size() >= 0xFFFF) return 0;
  if (buffer == nullptr || dir.size() + 1 > size) return static_cast<UINT>(dir.size() + 1);
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return static_cast<UINT>(dir.size());
}
