// Helpers for running the fractal window inside the platform, in-process, on
// a headless screen: a private Windows directory holding CONTROL.INI, and a
// program run whose body is the test itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/point_buffer.h"
#include "platform/host/headless/host.h"

namespace qor::display::testing {

// A fresh directory as QORSCR_WINDIR, with CONTROL.INI holding `profile`
// (nothing when empty); removed again at the end. Seeds the saver with
// `seed` instead of the clock.
class SaverSetup {
 public:
  explicit SaverSetup(std::string_view profile = {}, std::optional<uint32_t> seed = 0);
  ~SaverSetup();
  const std::string& WindowsDirectory() const { return dir_; }

 private:
  std::string dir_;
};

// "[Screen Saver.Qor Fractals]" followed by the given lines.
std::string Profile(std::initializer_list<std::string_view> lines);

// Runs `body` as the program's entry, inside the platform, on a headless
// screen of that size (and script, if any). Returns the exit code.
int RunInside(const std::function<void(qor::host::HeadlessHost&)>& body,
              qor::host::ScreenInfo screen = {640, 480, 1, 1}, std::string_view script = {});

// Runs the real saver program on a headless screen; `onFrame` is called
// after every frame step of the clock. Returns the exit code.
int RunSaver(const std::function<void(qor::host::HeadlessHost&)>& onFrame,
             qor::host::ScreenInfo screen = {640, 480, 1, 1}, std::string_view script = {});

// Pixels as (x, y) pairs.
using PixelSet = std::set<std::pair<int, int>>;

// The points of a buffer that lie on a width x height screen.
PixelSet PointsOnScreen(const qor::engine::PointBuffer& points, int width, int height);

// The pixels of a composed screen that are not black, and whether all of
// them have the colour `rgb` (0x00RRGGBB).
PixelSet LitPixels(const std::vector<uint32_t>& screen, int width, int height);
bool AllLitPixelsAre(const std::vector<uint32_t>& screen, uint32_t rgb);

// 0x00BBGGRR to the surface's 0x00RRGGBB.
uint32_t SurfaceColour(uint32_t colorref);

}  // namespace qor::display::testing
