// SPDX-License-Identifier: MIT
// LoadSettings and SaveSettings: the eight keys of kSettings, in its order.
#include <cerrno>
#include <cstring>

#include "config/profile_long.h"
#include "config/settings.h"
#include "platform/kernel/profile.h"

namespace qor::config {

SaverSettings LoadSettings() {
  SaverSettings s;
  for (const SettingDescription& setting : kSettings) {
    switch (setting.kind) {
      case SettingKind::kNumber:
      case SettingKind::kFlag:
        // GetPrivateProfileInt's 16 bits for a number, taken as signed.
        setting.SetFromStored(
            s, static_cast<LONG>(GetPrivateProfileInt(kSettingsSection, setting.key,
                                                      setting.defaultValue, kSettingsFile)));
        break;
      case SettingKind::kColor:
        setting.SetFromStored(s, ReadProfileLong(kSettingsSection, setting.key,
                                                 setting.defaultValue, kSettingsFile));
        break;
      case SettingKind::kPassword: {
        char* text = s.*setting.text;
        std::memset(text, 0, kPasswordBufferSize);
        GetPrivateProfileString(kSettingsSection, setting.key, "", text, kPasswordBufferSize,
                                kSettingsFile);
        break;
      }
    }
  }
  return s;
}

bool SaveSettings(const SaverSettings& s) {
  // Stops at the first failure: its errno is the reason to tell.
  for (const SettingDescription& setting : kSettings) {
    const bool written =
        setting.kind == SettingKind::kPassword
            ? SavePassword(s.*setting.text)
            : WriteProfileLong(kSettingsSection, setting.key, setting.StoredValue(s),
                               kSettingsFile) != FALSE;
    if (!written) return false;
  }
  return true;
}

bool SavePassword(const char* storedForm) {
  // A record filled by hand may lack its terminator; never read past it.
  char password[kPasswordBufferSize];
  size_t length = strnlen(storedForm, kPasswordBufferSize - 1);
  std::memcpy(password, storedForm, length);
  password[length] = '\0';
  const bool written =
      WritePrivateProfileString(kSettingsSection, kPasswordSetting.key,
                                password, kSettingsFile) != FALSE;
  const int error = errno;
  std::memset(password, 0, sizeof password);
  errno = error;
  return written;
}

}  // namespace qor::config
