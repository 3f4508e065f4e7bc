// The headless screen that qorfract renders on, with the clock the saver
// seeds its random source from.
//
// The saver reads the time of day once, while its fractal window is built,
// and takes its seed from it. The headless screen's own day is virtual and
// starts at midnight, so every render would get the same seed; this screen
// reads the real time of day instead, as the saver on a desktop does, or,
// for a repeatable render, a clock that stands at the reading which gives a
// chosen seed (engine::ClockReadingForSeed).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/headless/host.h"

namespace qor::tools {

class RenderScreen : public qor::host::HeadlessHost {
 public:
  // `seed` empty: the real local time of day.
  RenderScreen(qor::host::ScreenInfo screen, std::optional<uint32_t> seed);
  // The same, driven by an input script (see HeadlessHost).
  RenderScreen(qor::host::ScreenInfo screen, std::string_view script,
               std::optional<uint32_t> seed);

  qor::host::TimeOfDay LocalTime() const override;

 private:
  std::optional<uint32_t> seed_;
};

}  // namespace qor::tools
