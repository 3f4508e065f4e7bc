// SPDX-License-Identifier: MIT
// Which frames the X11 host sends as points, and the points it sends.
// GoogleTest before Xlib, whose macros (None, Bool, Status) would clash.
#include <gtest/gtest.h>
// clang-format off
#include "platform/host/x11/changed_points.h"
// clang-format on

#include <functional>
#include <string>
#include <vector>

namespace qor::host::x11 {
namespace {

// A 64 x 40 surface, rows 70 pixels apart, with its list.
class ListedSurface {
 public:
  ListedSurface() : pixels_(70 * 40, 0) {
    surface.pixels = pixels_.data();
    surface.width = 64;
    surface.height = 40;
    surface.stride = 70;
    GiveChangedPointList(surface, list_);
  }
  // Sets the pixel and lists it, as SetPixel does.
  void Set(int x, int y, uint32_t colour) {
    const size_t offset = static_cast<size_t>(y) * 70 + static_cast<size_t>(x);
    pixels_[offset] = colour;
    if (surface.changedPointCount < surface.changedPointCapacity) {
      surface.changedPoints[surface.changedPointCount] =
          ListEntry(static_cast<uint32_t>(offset), colour);
    }
    ++surface.changedPointCount;
  }

  Surface surface;

 private:
  std::vector<uint32_t> pixels_;
  ChangedPointMemory list_;
};

std::vector<std::pair<int, int>> PointsOf(const ChangedPoints& points, size_t colour) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < points.Count(colour); ++i) {
    out.emplace_back(points.Points(colour)[i].x, points.Points(colour)[i].y);
  }
  return out;
}

TEST(ChangedPoints, AFewScatteredPixelsGoAsPointsOfTheirColours) {
  ListedSurface s;
  s.Set(1, 2, 0xFFFF00);
  s.Set(60, 30, 0x000000);
  s.Set(5, 39, 0xFFFF00);
  s.Set(1, 2, 0x000000);  // erased again: drawn once, in the colour it has now
  ChangedPoints points;
  ASSERT_TRUE(points.Group(s.surface, 100, 200));
  ASSERT_EQ(points.Colours(), 2u);
  // Met from the last one set.
  EXPECT_EQ(points.Colour(0), 0x000000u);
  EXPECT_EQ(PointsOf(points, 0),
            (std::vector<std::pair<int, int>>{{101, 202}, {160, 230}}));
  EXPECT_EQ(points.Colour(1), 0xFFFF00u);
  EXPECT_EQ(PointsOf(points, 1), (std::vector<std::pair<int, int>>{{105, 239}}));
  const PixelRect box = points.Box();
  EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}),
            (std::vector<int>{1, 2, 61, 40}));
  // Nothing of one grouping is left to the next.
  ASSERT_TRUE(points.Group(s.surface, 100, 200));
  EXPECT_EQ(PointsOf(points, 0),
            (std::vector<std::pair<int, int>>{{101, 202}, {160, 230}}));
  EXPECT_EQ(PointsOf(points, 1), (std::vector<std::pair<int, int>>{{105, 239}}));
}

TEST(ChangedPoints, PixelsOfTheFrameBeforeAreMetAgainInTheNext) {
  // Twenty pixels on four rows, grouped twice: the second grouping
  // meets every one of them again, whichever way the first cleared what it
  // had met.
  ChangedPoints points;
  std::vector<std::pair<int, int>> expected;
  for (int frame = 0; frame < 2; ++frame) {
    ListedSurface s;
    expected.clear();
    for (int i = 0; i < 20; ++i) {
      s.Set(3 * i, 5 + i % 4 * 3, 0xFFFF00);
      expected.emplace_back(3 * (19 - i), 5 + (19 - i) % 4 * 3);  // met from the last one set
    }
    ASSERT_TRUE(points.Group(s.surface, 0, 0)) << "frame " << frame;
    ASSERT_EQ(points.Colours(), 1u);
    EXPECT_EQ(PointsOf(points, 0), expected) << "frame " << frame;
  }
}

TEST(ChangedPoints, OtherFramesGoAsTheImageOfTheirBox) {
  struct Case {
    const char* what;
    std::function<void(ListedSurface&)> draw;
    std::vector<int> imageBox;  // found while grouping; else the host finds it
  };
  const Case cases[] = {
      {"nothing set one at a time", [](ListedSurface&) {}, {0, 0, 0, 0}},
      {"one pixel, whose box is itself", [](ListedSurface& s) { s.Set(7, 7, 0xFFFFFF); },
       {7, 7, 8, 8}},
      {"many pixels for their box",  // 16 points cost as much as 256 pixels
       [](ListedSurface& s) {
         for (int i = 0; i < 16; ++i) s.Set(10 + i % 8, 10 + i / 8 * 20, 0xFFFFFF);
       },
       {10, 10, 18, 31}},
      {"more than the whole surface is worth",
       [](ListedSurface& s) {
         for (int i = 0; i < 64 * 40 / 16 + 1; ++i) s.Set(i % 64, 0, 0xFFFFFF);
       },
       {0, 0, 0, 0}},
      {"more colours than a frame of points takes",
       [](ListedSurface& s) {
         for (int i = 0; i < 9; ++i) s.Set(i * 7, i * 4, 0x010101u * static_cast<uint32_t>(i));
       },
       {0, 0, 0, 0}},
      {"a list that ran over",
       [](ListedSurface& s) {
         s.Set(0, 0, 0xFFFFFF);
         s.surface.changedPointCount = s.surface.changedPointCapacity + 1;
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListedSurface s;
    c.draw(s);
    ChangedPoints points;
    points.Group(s.surface, 0, 0);  // grouped before, so that Group must clear it
    ListedSurface sparse;
    sparse.Set(3, 3, 0xFF0000);
    sparse.Set(60, 35, 0xFF0000);
    ASSERT_TRUE(points.Group(sparse.surface, 0, 0));
    EXPECT_FALSE(points.Group(s.surface, 0, 0));
    EXPECT_EQ(points.Colours(), 0u);
    EXPECT_TRUE(points.Box().Empty());
    const PixelRect image = points.ImageBox();
    EXPECT_EQ((std::vector<int>{image.left, image.top, image.right, image.bottom}), c.imageBox);
  }
}

}  // namespace
}  // namespace qor::host::x11
