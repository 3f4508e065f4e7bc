// SPDX-License-Identifier: MIT
#include "platform/host/fixed_time.h"

namespace qor::host {

std::optional<TimeOfDay> FixedTimeOfDay(const char* text) {
  if (!text) return std::nullopt;
  int fields[4] = {};
  const char separators[4] = {':', ':', '.', '\0'};
  const char* p = text;
  for (int i = 0; i < 4; ++i) {
    if (*p < '0' || *p > '9') return std::nullopt;
    int value = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p++ - '0');
      if (value > 255) return std::nullopt;
    }
    if (*p++ != separators[i]) return std::nullopt;
    fields[i] = value;
  }
  return TimeOfDay{fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace qor::host
