// SPDX-License-Identifier: MIT
// The headless screen that qorfract renders on, with the clock the saver
// seeds its random source from, and a record of what changed on it.
//
// The saver reads the time of day once, while its fractal window is built,
// and takes its seed from it. The headless screen's own day is virtual and
// starts at midnight, so every render would get the same seed; this screen
// reads the real time of day instead, as the saver on a desktop does, or,
// for a repeatable render, a clock that stands at the reading which gives a
// chosen seed (engine::ClockReadingForSeed).
//
// A recorder of the screen needs only the part that changed from one frame
// to the next: the changed rectangles the layer marks on its surfaces, and
// the places of surfaces that appeared, went, moved or came to the top.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

  // The part of the screen that may have changed since the last call (the
  // whole screen at the first), inside the screen; empty when nothing can
  // have changed. Pixels drawn but not yet presented count as well.
  qor::host::PixelRect TakeChangedArea();

  qor::host::Surface* CreateSurface(const qor::host::SurfaceOptions& options, int x, int y,
                                    int width, int height) override;
  void MoveSurface(qor::host::Surface* surface, int x, int y, int width, int height) override;
  void ShowSurface(qor::host::Surface* surface, bool visible) override;
  void RaiseSurface(qor::host::Surface* surface) override;
  void DestroySurface(qor::host::Surface* surface) override;
  void Present(qor::host::Surface* surface) override;

 private:
  // Adds `rect` of `surface` (its own pixels) to the changed area.
  void MarkChanged(const qor::host::Surface& surface, const qor::host::PixelRect& rect);
  void MarkWhole(const qor::host::Surface& surface);

  std::optional<uint32_t> seed_;
  // Every surface, bottom first, as the screen stacks them; a raise of the
  // surface already on top changes nothing.
  std::vector<qor::host::Surface*> surfaces_;
  qor::host::PixelRect changed_;
  bool first_ = true;
};

}  // namespace qor::tools
