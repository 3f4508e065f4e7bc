// SPDX-License-Identifier: MIT
// Telling the user that the settings did not reach CONTROL.INI.
#include <cstring>
#include <string>

#include "config/settings.h"
#include "platform/windows.h"

namespace qor::config {

std::string SettingsFilePath() {
  char directory[4096];
  const UINT length = GetWindowsDirectory(directory, sizeof directory);
#ifdef _WIN32
  constexpr char kSeparator = '\\';
#else
  constexpr char kSeparator = '/';
#endif
  // GetWindowsDirectory returns 0 on failure and the size it needs when the buffer is too small;
  // either way the directory is left empty and the path starts at the separator.
  return std::string(directory, length < sizeof directory ? length : 0) + kSeparator + kSettingsFile;
}

// `error` must be an errno value, since strerror turns it into text; a GetLastError code would
// give the wrong reason.
void ShowWriteFailure(HWND owner, int error) {
  const std::string text = SettingsFilePath() + " could not be written: " + std::strerror(error) + ".";
  MessageBox(owner, text.c_str(), "Error", MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace qor::config
