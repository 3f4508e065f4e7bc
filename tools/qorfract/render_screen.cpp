#include "tools/qorfract/render_screen.h"

#include <time.h>

#include "engine/random_source.h"

namespace qor::tools {

RenderScreen::RenderScreen(qor::host::ScreenInfo screen, std::optional<uint32_t> seed)
    : HeadlessHost(screen), seed_(seed) {}

RenderScreen::RenderScreen(qor::host::ScreenInfo screen, std::string_view script,
                           std::optional<uint32_t> seed)
    : HeadlessHost(screen, script), seed_(seed) {}

qor::host::TimeOfDay RenderScreen::LocalTime() const {
  qor::host::TimeOfDay t;
  if (seed_) {
    const qor::engine::ClockReading r = qor::engine::ClockReadingForSeed(*seed_);
    t.hours = r.hours;
    t.minutes = r.minutes;
    t.seconds = r.seconds;
    t.hundredths = r.hundredths;
    return t;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  t.hours = local.tm_hour;
  t.minutes = local.tm_min;
  t.seconds = local.tm_sec;
  t.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return t;
}

}  // namespace qor::tools
