// SPDX-License-Identifier: MIT
#include "platform/host/local_time.h"

#include <time.h>

namespace qor::host {

// Reads the real-time clock once and splits it into local time, cutting nanoseconds down to whole
// hundredths: 987654321 gives 98.
TimeOfDay LocalTimeNow() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  TimeOfDay time;
  time.hours = local.tm_hour;
  time.minutes = local.tm_min;
  time.seconds = local.tm_sec;
  time.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return time;
}

}  // namespace qor::host
