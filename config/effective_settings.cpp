// SPDX-License-Identifier: MIT
// Out-of-range values of a hand-edited CONTROL.INI fall back to defaults.
#include "config/settings.h"

namespace qor::config {

SaverSettings EffectiveSettings(const SaverSettings& stored) {
  const SaverSettings defaults;
  SaverSettings s = stored;
  if (!kMaxPointsRange.Contains(s.maxPoints)) s.maxPoints = defaults.maxPoints;
  if (!kMorphStepsRange.Contains(s.morphSteps)) s.morphSteps = defaults.morphSteps;
  if (!kTimerIntervalRange.Contains(s.timerInterval)) s.timerInterval = defaults.timerInterval;
  s.password[kPasswordBufferSize - 1] = '\0';
  return s;
}

}  // namespace qor::config
