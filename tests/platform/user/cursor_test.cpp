// SPDX-License-Identifier: MIT
// The cursor: the display count and the host's pointer, .cur files.
#include "platform/user/host_images.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using CursorTest = LayerTest;

TEST_F(CursorTest, DisplayCountHidesBelowZero) {
  const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  ASSERT_NE(arrow, 0);
  EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
  // SetCursor returns the cursor it replaces, so 0 here means none was set before.
  EXPECT_EQ(SetCursor(arrow), 0);
  EXPECT_TRUE(host->CursorVisible());
  // ShowCursor returns the new count. It starts at 0 and the pointer shows while it is 0 or more,
  // so two hides need two shows: -1, -2, -1, 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(host->CursorVisible());
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(host->CursorVisible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(host->CursorVisible());
  // The count is back at 0, so it is the null cursor alone that hides the pointer here.
  EXPECT_EQ(SetCursor(0), arrow);
  EXPECT_FALSE(host->CursorVisible());
  // The arrow's hot spot is its tip, which is black.
  const qor::host::CursorImage* image = qor::user::CursorImageOf(arrow);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->hotX, 0);
  // The top left pixel is bit 0x80 of byte 0. Clear in the AND mask it blanks the screen pixel,
  // and clear in the XOR mask it leaves it black.
  EXPECT_EQ(image->andMask[0] & 0x80, 0);
  EXPECT_EQ(image->xorMask[0] & 0x80, 0);
}

// A 32 x 32 cursor of one opaque white pixel at (3, 1), hot spot (3, 1).
std::vector<uint8_t> OnePixelCursor() {
  // File header, directory entry, bitmap header, two 4-byte colours, then the XOR and AND masks of
  // 32 rows by 4 bytes each: 326 bytes.
  std::vector<uint8_t> f(6 + 16 + 40 + 8 + 128 + 128, 0);
  auto put16 = [&](size_t at, unsigned v) { f[at] = v & 0xFF; f[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](size_t at, unsigned v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  put16(2, 2);  // a cursor
  put16(4, 1);
  f[6] = 32;
  f[7] = 32;
  put16(10, 3);
  put16(12, 1);
  put32(14, 40 + 8 + 256);
  // The image data starts after the header and the one entry, 6 + 16.
  put32(18, 22);
  put32(22, 40);
  put32(26, 32);
  // The height counts both masks, 32 rows each.
  put32(30, 64);
  put16(34, 1);
  put16(36, 1);
  // Colours: black, white.
  f[62 + 4] = f[62 + 5] = f[62 + 6] = 0xFF;
  const size_t xorAt = 70, andAt = 70 + 128;
  std::fill(f.begin() + andAt, f.end(), 0xFF);
  // Row 1 from the top is stored as row 30, so its bytes start 120 into each mask.
  const size_t row = 32 - 1 - 1;  // bottom-up
  // Bit 0x80 is x = 0, so 0x10 is x = 3.
  f[xorAt + row * 4] = 0x10;
  f[andAt + row * 4] = static_cast<uint8_t>(~0x10);
  return f;
}

TEST_F(CursorTest, CurFileParsesTopDown) {
  const std::vector<uint8_t> file = OnePixelCursor();
  qor::host::CursorImage image;
  ASSERT_TRUE(qor::user::ParseCursorFile(file.data(), file.size(), &image));
  EXPECT_EQ(image.hotX, 3);
  EXPECT_EQ(image.hotY, 1);
  for (int i = 0; i < 128; ++i) {
    // Top-down, row 1 starts at byte 4.
    EXPECT_EQ(image.xorMask[i], i == 4 ? 0x10 : 0) << i;
    EXPECT_EQ(image.andMask[i], i == 4 ? 0xEF : 0xFF) << i;
  }
  // Cut short, it is refused.
  EXPECT_FALSE(qor::user::ParseCursorFile(file.data(), file.size() - 1, &image));
  // Ten bytes end inside the directory entry.
  EXPECT_FALSE(qor::user::ParseCursorFile(file.data(), 10, &image));
}

TEST_F(CursorTest, ModuleCursorComesFromTheResources) {
  const HCURSOR empty = LoadCursor(GetModuleHandle(nullptr), "EMPTY");
  ASSERT_NE(empty, 0);
  // Names match whatever their case, and a second load gives the same handle.
  EXPECT_EQ(LoadCursor(GetModuleHandle(nullptr), "empty"), empty);
  EXPECT_NE(empty, LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(LoadCursor(GetModuleHandle(nullptr), "NOSUCH"), 0);
  // EMPTY shows nothing: every pixel is see-through.
  const qor::host::CursorImage* image = qor::user::CursorImageOf(empty);
  ASSERT_NE(image, nullptr);
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(image->andMask[i], 0xFF) << i;
    EXPECT_EQ(image->xorMask[i], 0x00) << i;
  }
}

TEST_F(CursorTest, ClassCursorIsSetWhenThePointerMoves) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = "WithCursor";
  RegisterClass(&wc);
  CreateWindow("WithCursor", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  // With no cursor set, the arrow found below can only come from the pointer move over the window.
  SetCursor(0);
  qor::host::InputEvent e;
  e.kind = qor::host::EventKind::kPointerMove;
  e.x = 5;
  e.y = 5;
  host->PushEvent(e);
  Drain();
  EXPECT_EQ(GetCursor(), wc.hCursor);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 5);
  // The screen is 640 wide, so x stops at 639 while y is kept.
  SetCursorPos(700, 20);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 639);
  EXPECT_EQ(p.y, 20);
}

}  // namespace
}  // namespace qor::testing
