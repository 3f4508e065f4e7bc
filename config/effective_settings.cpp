// SPDX-License-Identifier: MIT
// Out-of-range values of a hand-edited CONTROL.INI fall back to defaults.
#include "config/settings.h"

namespace qor::config {

SaverSettings EffectiveSettings(const SaverSettings& stored) {
  SaverSettings s = stored;
  for (const SettingDescription& setting : kSettings) {
    if (setting.kind == SettingKind::kNumber && !setting.range.Contains(s.*setting.number)) {
      setting.SetFromStored(s, setting.defaultValue);
    }
  }
  s.password[kPasswordBufferSize - 1] = '\0';
  return s;
}

}  // namespace qor::config
