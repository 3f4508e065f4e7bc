// SPDX-License-Identifier: MIT
// LoadSettings and SaveSettings: the eight keys, in their order.
#include <cerrno>
#include <cstring>

#include "config/profile_long.h"
#include "config/settings.h"
#include "platform/kernel/profile.h"

namespace qor::config {
namespace {

// GetPrivateProfileInt's 16 bits, taken as a signed number.
INT16 ReadInt16(LPCSTR key, INT16 defaultValue) {
  return static_cast<INT16>(GetPrivateProfileInt(kSettingsSection, key, defaultValue, kSettingsFile));
}

// Only a stored 1 is true: 2 or -1 are not.
bool ReadFlag(LPCSTR key, bool defaultValue) {
  return GetPrivateProfileInt(kSettingsSection, key, defaultValue ? 1 : 0, kSettingsFile) == 1;
}

}  // namespace

// Each key's default is the initial value of its field.
SaverSettings LoadSettings() {
  const SaverSettings defaults;
  SaverSettings s;
  s.maxPoints = ReadInt16(kKeyMaxPoints, defaults.maxPoints);
  s.drawingColor = static_cast<COLORREF>(ReadProfileLong(
      kSettingsSection, kKeyDrawingColor, static_cast<LONG>(defaults.drawingColor), kSettingsFile));
  s.randomColor = ReadFlag(kKeyRandomColor, defaults.randomColor);
  s.morphSteps = ReadInt16(kKeyMorphSteps, defaults.morphSteps);
  s.timerInterval = ReadInt16(kKeyTimerInterval, defaults.timerInterval);
  s.randomMutations = ReadFlag(kKeyRandomMutations, defaults.randomMutations);
  s.pwProtected = ReadFlag(kKeyPwProtected, defaults.pwProtected);
  std::memset(s.password, 0, sizeof s.password);
  GetPrivateProfileString(kSettingsSection, kKeyPassword, defaults.password, s.password,
                          sizeof s.password, kSettingsFile);
  return s;
}

bool SaveSettings(const SaverSettings& s) {
  // Stops at the first failure: its errno is the reason to tell.
  if (!WriteProfileLong(kKeyMaxPoints, s.maxPoints) ||
      !WriteProfileLong(kKeyDrawingColor, static_cast<LONG>(s.drawingColor)) ||
      !WriteProfileLong(kKeyRandomColor, s.randomColor ? 1 : 0) ||
      !WriteProfileLong(kKeyMorphSteps, s.morphSteps) ||
      !WriteProfileLong(kKeyTimerInterval, s.timerInterval) ||
      !WriteProfileLong(kKeyRandomMutations, s.randomMutations ? 1 : 0) ||
      !WriteProfileLong(kKeyPwProtected, s.pwProtected ? 1 : 0)) {
    return false;
  }
  return SavePassword(s.password);
}

bool SavePassword(const char* storedForm) {
  // A record filled by hand may lack its terminator; never read past it.
  char password[kPasswordBufferSize];
  size_t length = strnlen(storedForm, kPasswordBufferSize - 1);
  std::memcpy(password, storedForm, length);
  password[length] = '\0';
  const bool written =
      WritePrivateProfileString(kSettingsSection, kKeyPassword, password, kSettingsFile) != FALSE;
  const int error = errno;
  std::memset(password, 0, sizeof password);
  errno = error;
  return written;
}

}  // namespace qor::config
