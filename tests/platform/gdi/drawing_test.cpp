// SPDX-License-Identifier: MIT
// Pixels, the changed rectangle, pens, brushes, PatBlt and the device
// capabilities.
#include <utility>
#include <vector>

#include "platform/user/host_images.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using GdiTest = LayerTest;

// The surface's list of pixels set one at a time, as points.
std::vector<std::pair<int, int>> Listed(const qor::host::Surface& s) {
  std::vector<std::pair<int, int>> points;
  for (size_t i = 0; i < s.ListedPoints(); ++i) {
    const uint32_t offset = qor::host::EntryOffset(s.changedPoints[i]);
    points.emplace_back(static_cast<int>(offset % s.stride), static_cast<int>(offset / s.stride));
  }
  return points;
}

TEST_F(GdiTest, SetPixelStoresRgbClipsAndListsThePixelsItChanged) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 100, 50);
  Drain();  // paints the white background
  qor::host::Surface* s = qor::user::WindowSurface(w);
  ASSERT_NE(s, nullptr);
  s->ClearChanges();
  HDC dc = GetWindowDC(w);
  EXPECT_EQ(SetPixel(dc, 3, 4, RGB(0x12, 0x34, 0x56)), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(s->pixels[4 * s->stride + 3], 0x00123456u);
  EXPECT_EQ(GetPixel(dc, 3, 4), RGB(0x12, 0x34, 0x56));
  // The colour's top byte is not part of it.
  EXPECT_EQ(SetPixel(dc, 20, 30, 0xAB0000FF), RGB(255, 0, 0));
  EXPECT_EQ(s->pixels[30 * s->stride + 20], 0x00FF0000u);
  const qor::host::PixelRect area = s->ChangedArea();
  EXPECT_EQ(area.left, 3);
  EXPECT_EQ(area.top, 4);
  EXPECT_EQ(area.right, 21);
  EXPECT_EQ(area.bottom, 31);
  // Outside the window nothing is drawn, and nothing is listed.
  for (auto [x, y] : {std::pair{-1, 0}, {100, 0}, {0, 50}, {0, -1}, {32767, -32768}}) {
    EXPECT_EQ(SetPixel(dc, x, y, 0), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(GetPixel(dc, x, y), 0xFFFFFFFFu);
  }
  EXPECT_TRUE(s->changed.Empty());
  EXPECT_EQ(Listed(*s), (std::vector<std::pair<int, int>>{{3, 4}, {20, 30}}));
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  EXPECT_EQ(SetPixel(dc, 0, 0, 0), 0xFFFFFFFFu);  // a released DC draws nothing
  EXPECT_EQ(SetPixel(0x1234, 0, 0, 0), 0xFFFFFFFFu);  // nor does a handle that is no DC
  EXPECT_EQ(s->changedPointCount, 2u);
  // The first idle frame presents and empties it.
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_FALSE(s->HasChanges());
}

// Pixels land in the list in surface coordinates, through the DC's origin
// and clip; beyond the list's room the whole surface counts as changed.
TEST_F(GdiTest, ThePixelsListFollowsTheDcAndRunsOverIntoTheWholeSurface) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 100, 50);
  Drain();
  qor::host::Surface* s = qor::user::WindowSurface(w);
  ASSERT_NE(s, nullptr);
  s->ClearChanges();
  HDC dc = GetWindowDC(w);
  SetViewportOrg(dc, 5, 6);
  IntersectClipRect(dc, 0, 0, 10, 10);  // logical: surface pixels 5..14, 6..15
  EXPECT_EQ(SetPixel(dc, 1, 2, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(SetPixel(dc, 10, 2, RGB(0, 0, 255)), 0xFFFFFFFFu);
  EXPECT_EQ(SetPixel(dc, -1, 2, RGB(0, 0, 255)), 0xFFFFFFFFu);
  EXPECT_EQ(s->pixels[8 * s->stride + 6], 0x000000FFu);
  EXPECT_EQ(Listed(*s), (std::vector<std::pair<int, int>>{{6, 8}}));
  ReleaseDC(w, dc);
  s->ClearChanges();

  // The list of this 100 x 50 surface has room for one point per pixel.
  ASSERT_EQ(s->changedPointCapacity, 5000u);
  dc = GetWindowDC(w);
  for (int i = 0; i < 5000; ++i) SetPixel(dc, i % 100, i / 100 % 50, 0);
  EXPECT_FALSE(s->PointListRanOver());
  EXPECT_EQ(s->ListedPoints(), 5000u);
  SetPixel(dc, 7, 7, 0);
  SetPixel(dc, 8, 8, 0);
  EXPECT_TRUE(s->PointListRanOver());
  EXPECT_EQ(s->ListedPoints(), 0u);
  const qor::host::PixelRect area = s->ChangedArea();
  EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
            (std::vector<int>{0, 0, 100, 50}));
  ReleaseDC(w, dc);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_FALSE(s->HasChanges());
}

// A fill with nothing else waiting to be shown stays a fill (a host can
// send it as one); what comes after it widens the changed rectangle.
TEST_F(GdiTest, AFillWithNothingWaitingIsKeptAsAFill) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 100, 50);
  Drain();
  qor::host::Surface* s = qor::user::WindowSurface(w);
  ASSERT_NE(s, nullptr);
  s->ClearChanges();
  const auto rect = [](const qor::host::PixelRect& r) {
    return std::vector<int>{r.left, r.top, r.right, r.bottom};
  };
  HDC dc = GetWindowDC(w);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT small{2, 3, 12, 13};
  RECT large{1, 2, 40, 30};
  FillRect(dc, &small, red);
  EXPECT_EQ(rect(s->filled), (std::vector<int>{2, 3, 12, 13}));
  EXPECT_EQ(s->fillValue, 0x00FF0000u);
  FillRect(dc, &large, blue);  // covers the fill before: takes its place
  EXPECT_EQ(rect(s->filled), (std::vector<int>{1, 2, 40, 30}));
  EXPECT_EQ(s->fillValue, 0x000000FFu);
  EXPECT_TRUE(s->changed.Empty());
  SetPixel(dc, 60, 40, RGB(1, 2, 3));
  FillRect(dc, &small, red);  // after a pixel: a change like any other
  EXPECT_EQ(rect(s->filled), (std::vector<int>{1, 2, 40, 30}));
  EXPECT_EQ(rect(s->changed), (std::vector<int>{2, 3, 12, 13}));
  EXPECT_EQ(s->pixels[3 * s->stride + 2], 0x00FF0000u);
  EXPECT_EQ(s->pixels[29 * s->stride + 39], 0x000000FFu);
  EXPECT_EQ(rect(s->ChangedArea()), (std::vector<int>{1, 2, 61, 41}));
  EXPECT_EQ(rect(s->ChangedAreaAfterFill()), (std::vector<int>{2, 3, 61, 41}));
  s->ClearChanges();
  FillRect(dc, &large, red);
  FillRect(dc, &small, blue);  // inside the fill before: both are shown
  EXPECT_EQ(rect(s->filled), (std::vector<int>{1, 2, 40, 30}));
  EXPECT_EQ(rect(s->changed), (std::vector<int>{2, 3, 12, 13}));
  ReleaseDC(w, dc);
  DeleteObject(red);
  DeleteObject(blue);
}

TEST_F(GdiTest, LinesAndRectanglesFollowPenBrushAndMode) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  Drain();  // white
  HDC dc = GetDC(w);
  const COLORREF white = RGB(255, 255, 255), black = 0, red = RGB(255, 0, 0);
  // A line leaves out its last point.
  MoveTo(dc, 0, 0);
  LineTo(dc, 3, 0);
  EXPECT_EQ(GetPixel(dc, 2, 0), black);
  EXPECT_EQ(GetPixel(dc, 3, 0), white);
  // Outline with the pen, inside with the brush, right and bottom outside.
  HBRUSH brush = CreateSolidBrush(red);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 2, 2, 6, 6);
  EXPECT_EQ(GetPixel(dc, 2, 2), black);
  EXPECT_EQ(GetPixel(dc, 5, 5), black);
  EXPECT_EQ(GetPixel(dc, 3, 3), red);
  EXPECT_EQ(GetPixel(dc, 6, 6), white);
  // PatBlt: the brush, then inverted.
  PatBlt(dc, 7, 7, 2, 2, PATCOPY);
  EXPECT_EQ(GetPixel(dc, 8, 8), red);
  PatBlt(dc, 7, 7, 2, 2, DSTINVERT);
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 255, 255));
  // R2_NOT inverts what is there; the focus rectangle twice leaves nothing.
  SetROP2(dc, R2_NOT);
  MoveTo(dc, 0, 9);
  LineTo(dc, 2, 9);
  EXPECT_EQ(GetPixel(dc, 0, 9), black);
  RECT r;
  SetRect(&r, 0, 0, 10, 10);
  DrawFocusRect(dc, &r);
  EXPECT_EQ(GetPixel(dc, 9, 9), white ^ 0xFFFFFF);
  DrawFocusRect(dc, &r);
  EXPECT_EQ(GetPixel(dc, 9, 9), white);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  ReleaseDC(w, dc);
}

TEST_F(GdiTest, DeviceCapsComeFromTheScreen) {
  qor::host::InstallHost(
      std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{800, 600, 4, 3}));
  HDC dc = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), 4);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), 3);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTXY), 5);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(SetPixel(dc, 0, 0, 0), 0xFFFFFFFFu);  // the screen DC shows nothing
  ReleaseDC(0, dc);
}

}  // namespace
}  // namespace qor::testing
