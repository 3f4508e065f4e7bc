// SPDX-License-Identifier: MIT
// The render screen's changed area: after every host call the layer makes,
// it covers each pixel of the composed screen that differs from before,
// and no more than the surfaces that took part.
#include "tools/qorfract/render_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::tools {
namespace {

using qor::host::PixelRect;
using qor::host::Surface;

// Runs a table of steps on one 64x48 RenderScreen and checks the changed area after each. A step
// may create, draw on, move or destroy surfaces; then the surfaces are presented, the area is
// taken, and both the whole screen and that area are composed. The steps share the screen and the
// pointers a and b, so their order matters. Sides turns any empty rectangle into an empty list,
// whatever its coordinates.
std::vector<int> Sides(const PixelRect& r) {
  if (r.Empty()) return {};
  return {r.left, r.top, r.right, r.bottom};
}

// Coordinates are the surface's own and are not checked. Marking the pixel matters as much as
// writing it, since presentAll skips a surface whose changed area is empty.
void Draw(Surface* s, int x, int y, uint32_t rgb) {
  s->pixels[static_cast<size_t>(y) * s->stride + x] = rgb;
  s->changed.AddPixel(x, y);
}

TEST(RenderScreen, TheChangedAreaCoversWhatChangedOnTheScreen) {
  RenderScreen screen(qor::host::ScreenInfo{64, 48, 1, 1}, 0u);
  Surface* a = nullptr;
  Surface* b = nullptr;
  qor::host::SurfaceOptions options;
  // The layer presents every surface with changes before each frame.
  auto presentAll = [&] {
    for (Surface* s : {a, b})
      if (s != nullptr && !s->changed.Empty()) screen.Present(s);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    std::vector<int> area;  // left, top, right, bottom; none when empty
  };
  // The expected boxes build on earlier steps. The move, for instance, joins the old box 10,10 to
  // 30,20 with the new one from 40,30 to 70,60, and clipping to the screen gives 10,10 to 64,48.
  const Step steps[] = {
      {"the first frame", [] {}, {0, 0, 64, 48}},
      {"a hidden surface is made",
       [&] {
         a = screen.CreateSurface(options, 10, 10, 20, 10);
         Draw(a, 0, 0, 0xFFFFFF);
       },
       {10, 10, 30, 20}},
      {"it is shown", [&] { screen.ShowSurface(a, true); }, {10, 10, 30, 20}},
      {"one pixel is drawn", [&] { Draw(a, 3, 4, 0xFFFF00); }, {13, 14, 14, 15}},
      {"a second surface comes over it",
       [&] {
         b = screen.CreateSurface(options, 20, 15, 10, 10);
         for (int y = 0; y < 10; ++y)
           for (int x = 0; x < 10; ++x) Draw(b, x, y, 0x0000FF);
         screen.ShowSurface(b, true);
       },
       {20, 15, 30, 25}},
      {"the first is raised above it", [&] { screen.RaiseSurface(a); }, {10, 10, 30, 20}},
      {"raised once more, it stays where it is", [&] { screen.RaiseSurface(a); }, {}},
      {"it moves and grows past the screen's edge",
       [&] { screen.MoveSurface(a, 40, 30, 30, 30); },
       {10, 10, 64, 48}},
      {"a pixel off the screen is drawn", [&] { Draw(a, 29, 29, 0xFFFFFF); }, {}},
      {"the second surface goes", [&] {
         screen.DestroySurface(b);
         // presentAll would otherwise read through the pointer to the destroyed surface.
         b = nullptr;
       },
       {20, 15, 30, 25}},
      {"a window at twice the size comes",
       [&] {
         qor::host::SurfaceOptions doubled;
         // Four surface pixels now span eight on the screen, so the box ends at 10,38. Pixel 1,2
         // drawn in the next step starts at 2+1*2, 30+2*2, which is 4,34.
         doubled.scale = 2;
         b = screen.CreateSurface(doubled, 2, 30, 4, 4);
         screen.ShowSurface(b, true);
       },
       {2, 30, 10, 38}},
      {"one of its pixels is four of the screen", [&] { Draw(b, 1, 2, 0xFF00FF); },
       {4, 34, 6, 36}},
      {"nothing happens", [] {}, {}},
  };
  std::vector<uint32_t> before(64 * 48, 0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    presentAll();
    const PixelRect area = screen.TakeChangedArea();
    EXPECT_EQ(Sides(area), step.area);
    std::vector<uint32_t> now;
    screen.ComposeScreen(now);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        // The right and bottom sides are exclusive. Only changes outside the area fail; unchanged
        // pixels inside it are allowed.
        const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        if (now[static_cast<size_t>(y) * 64 + x] != before[static_cast<size_t>(y) * 64 + x]) {
          EXPECT_TRUE(inside) << "pixel " << x << "," << y << " changed outside the area";
        }
      }
    std::vector<uint32_t> part;
    // The part is packed to the area's own width, starting at its top left corner: for 4,34 to
    // 6,36, screen pixel 5,35 is at index 1*2+1 = 3.
    screen.ComposeArea(area, part);
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        ASSERT_EQ(part[static_cast<size_t>(y - area.top) * (area.right - area.left) +
                       (x - area.left)],
                  now[static_cast<size_t>(y) * 64 + x]);
      }
    before = now;
  }
}

}  // namespace
}  // namespace qor::tools
