// SPDX-License-Identifier: MIT
// Drawing through the DCs of windows: where they draw and for how long,
// the class background, FillRect and the system colour brushes, and the
// rectangle functions.
#include "platform/user/host_images.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using WindowDrawingTest = LayerTest;

// A child has no surface of its own: its DC draws into the parent's, shifted by the child's place
// and cut off at the child's edges.
TEST_F(WindowDrawingTest, ChildDrawsInItsParentsSurfaceClippedToItself) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 20, 30, 30, w);
  Drain();
  HDC dc = GetDC(child);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
  // The child is 30 wide, so its columns run from 0 to 29; a pixel outside them is not drawn and
  // SetPixel reports 0xFFFFFFFF.
  EXPECT_EQ(SetPixel(dc, 30, 0, 0), 0xFFFFFFFFu);
  qor::host::Surface* s = qor::user::WindowSurface(child);
  EXPECT_EQ(s, qor::user::WindowSurface(w));
  // The child's (0, 0) is the parent's (10, 20). RGB() keeps red in the low byte, while the
  // surface keeps blue there, so RGB(0, 0, 255) is read back as 0x000000FF.
  EXPECT_EQ(s->pixels[20 * s->stride + 10], 0x000000FFu);
  ReleaseDC(child, dc);
}

TEST_F(WindowDrawingTest, EraseFillsTheClassBrushAndBrushesFillRects) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  wc.lpszClassName = "Black";
  RegisterClass(&wc);
  HWND w = CreateWindow("Black", "", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, 0, 0, 0, nullptr);
  qor::host::Surface* s = qor::user::WindowSurface(w);
  // Whitened before Drain, so that the black found afterwards can only come from the erase with
  // the class brush.
  std::fill(s->pixels, s->pixels + 64, 0x00FFFFFFu);
  Drain();
  EXPECT_EQ(s->pixels[0], 0u);
  EXPECT_EQ(s->pixels[63], 0u);
  HDC dc = GetDC(w);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r;
  // The right and bottom edges are left out: 2, 2, 4, 3 covers just the pixels (2, 2) and (3, 2).
  SetRect(&r, 2, 2, 4, 3);
  EXPECT_EQ(FillRect(dc, &r, red), 1);
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4, 2), 0u);
  EXPECT_EQ(GetPixel(dc, 2, 3), 0u);
  InvertRect(dc, &r);
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 255, 255));
  EXPECT_TRUE(DeleteObject(red));
  // The first call ended the handle, so a second deletion fails.
  EXPECT_FALSE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock: kept
  EXPECT_EQ(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)), 1);
  ReleaseDC(w, dc);
}

TEST_F(WindowDrawingTest, DCsFollowTheirWindowAndDrawNowhereOnceItIsGone) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 20, 30, 30, w);
  Drain();
  qor::host::Surface* s = qor::user::WindowSurface(w);
  HDC client = GetDC(child);
  HDC whole = GetWindowDC(w);
  // Moved after its DC was taken: the DC looks up the window's place when drawing, so (0, 0) now
  // lands at (50, 60) of the surface.
  MoveWindow(child, 50, 60, 30, 30, FALSE);
  EXPECT_EQ(SetPixel(client, 0, 0, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(s->pixels[60 * s->stride + 50], 0x000000FFu);
  // A DC is given back only by the window it was taken for.
  EXPECT_EQ(ReleaseDC(w, client), 0);
  // The DC of a destroyed window draws nothing but still has to be given back, under the old
  // window handle. The parent's DC goes on drawing.
  DestroyWindow(child);
  EXPECT_EQ(SetPixel(client, 0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ReleaseDC(child, client), 1);
  EXPECT_EQ(SetPixel(whole, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(ReleaseDC(w, whole), 1);
  EXPECT_EQ(ReleaseDC(w, whole), 0);
}

TEST_F(WindowDrawingTest, ThePaintDCEndsWithEndPaintOfItsWindowOnly) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
  Drain();
  InvalidateRect(a, nullptr, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(a, &ps);
  ASSERT_NE(dc, 0);
  EndPaint(b, &ps);  // not b's: the DC stays
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(0, 255, 0)), RGB(0, 255, 0));
  EndPaint(a, &ps);
  EXPECT_EQ(SetPixel(dc, 1, 1, 0), 0xFFFFFFFFu);
}

TEST_F(WindowDrawingTest, SystemColourBrushesAreTheSystemsAndColourPlusOneFillsAlike) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  Drain();
  HDC dc = GetDC(w);
  RECT r;
  SetRect(&r, 0, 0, 2, 2);
  for (int index : {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_BTNSHADOW}) {
    SCOPED_TRACE(index);
    const HBRUSH brush = GetSysColorBrush(index);
    ASSERT_NE(brush, 0);
    EXPECT_EQ(GetSysColorBrush(index), brush);
    // Owned by the system: deleting it leaves it as it was.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(index));
    // White in between, so that the next check can't pass on the colour left by the first fill.
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    ASSERT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    // A colour index plus one stands in for a brush handle; the one keeps index 0 apart from a
    // null handle.
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(index + 1)), 1);
    EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(index));
  }
  EXPECT_EQ(GetSysColorBrush(-1), 0);
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNHIGHLIGHT + 1), 0);
  ReleaseDC(w, dc);
}

TEST(RectangleTest, RectangleHelpers) {
  RECT a, b, c;
  SetRect(&a, 0, 0, 10, 10);
  SetRect(&b, 5, 5, 20, 20);
  EXPECT_TRUE(IntersectRect(&c, &a, &b));
  EXPECT_EQ(c.left, 5);
  EXPECT_EQ(c.right, 10);
  EXPECT_TRUE(UnionRect(&c, &a, &b));
  EXPECT_EQ(c.right, 20);
  OffsetRect(&b, 10, 10);
  // Moved by 10, b starts at 15, past a's edge at 10. The failed call also empties c, which held
  // the union until then.
  EXPECT_FALSE(IntersectRect(&c, &a, &b));
  EXPECT_TRUE(IsRectEmpty(&c));
  // Taking 5 from each side of a 10 x 10 rectangle leaves 5, 5, 5, 5, which has no width and
  // counts as empty.
  InflateRect(&a, -5, -5);
  EXPECT_TRUE(IsRectEmpty(&a));
  EXPECT_TRUE(PtInRect(&b, POINT{15, 15}));
  // b now spans 15 to 30: its left edge belongs to it, its right edge does not.
  EXPECT_FALSE(PtInRect(&b, POINT{30, 15}));
}

}  // namespace
}  // namespace qor::testing
