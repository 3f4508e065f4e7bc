// SPDX-License-Identifier: MIT
// Bitmaps: the module's FERN bitmap, .bmp files of every depth, memory DCs
// and BitBlt with its clipping and raster operations.
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap_file.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/resource.h"
#include "platform/user/host_images.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using BitmapTest = LayerTest;

// Takes client coordinates and adds the client area's origin within the surface; the stride counts
// pixels, not bytes. A child is drawn on its top-level window's surface, and nothing is clipped
// here, so (-2, -2) of a child reads the parent's pixel beside it. The caller must keep the sum
// inside the surface.
uint32_t PixelAt(HWND hwnd, int x, int y) {
  const qor::host::Surface* s = qor::user::WindowSurface(hwnd);
  const qor::host::PixelRect c = qor::user::ClientRectInSurface(hwnd);
  return s->pixels[static_cast<size_t>(c.top + y) * static_cast<size_t>(s->stride) +
                   static_cast<size_t>(c.left + x)];
}

// Writes straight into the surface, past any DC, clipping or change tracking. It covers the whole
// surface, not just one client area, so a fill also wipes what child windows have drawn.
void FillWindow(HWND hwnd, uint32_t pixel) {
  qor::host::Surface* s = qor::user::WindowSurface(hwnd);
  std::fill(s->pixels, s->pixels + static_cast<size_t>(s->stride) * s->height, pixel);
}

// A .bmp file of `width` x `height` (negative: top-down) with the given
// colour table and the bytes of its rows, each already padded.
std::vector<uint8_t> BmpFile(int width, int height, int bitsPixel,
                             const std::vector<uint32_t>& colors, const std::vector<uint8_t>& rows) {
  // 54 bytes are the 14-byte file header and the 40-byte info header; each colour takes 4 more.
  // The vector starts zeroed, so fields not set below, the compression at offset 30 among them,
  // read as 0, which means uncompressed.
  std::vector<uint8_t> f(54 + colors.size() * 4);
  // Both helpers store little-endian whatever the host's byte order, as the format demands.
  auto put16 = [&](size_t at, uint32_t v) { f[at] = v & 0xFF; f[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size() + rows.size()));
  // The pixel rows start right behind the colour table, so with one colour the offset is 58. It
  // must be taken before the rows are appended at the end.
  put32(10, static_cast<uint32_t>(f.size()));
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  // The cast keeps the two's complement bits: -2 is stored as 0xFFFFFFFE, and the decoder reads it
  // back as a negative height for top-down rows.
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, static_cast<uint32_t>(bitsPixel));
  // The count of colours lets an 8-bit file carry a table of one or three entries instead of the
  // full 256. For 24 and 32 bits it is 0, as those pixels hold their colours themselves.
  put32(46, static_cast<uint32_t>(colors.size()));
  for (size_t i = 0; i < colors.size(); ++i) put32(54 + i * 4, colors[i]);  // 0x00RRGGBB: B first
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

// The odd width of 3 leaves padding at the end of each row in every depth but 32 bits: at 24 bits,
// 9 bytes of pixels are filled up to 12. A decoder that forgot the padding would read the second
// row from the wrong place.
TEST(BitmapFile, EveryDepthAndBothRowOrders) {
  const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<uint32_t> topToBottom;  // 3 x 2 pixels
  };
  // In the 1-bit case 0xA0 is 1010 0000, so the first stored row is white, red, white and lands at
  // the bottom; 0x40 gives red, white, red at the top. In the 4-bit case the high half of each
  // byte is the left pixel. The 24-bit bytes 1, 2, 3 are blue, green, red and become 0x030201.
  const std::vector<Case> cases = {
      // Bottom-up: the file's first row is the picture's last.
      {"1 bit", BmpFile(3, 2, 1, {red, white}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
       {red, white, red, white, red, white}},
      {"4 bits", BmpFile(3, 2, 4, {red, green, blue}, {0x12, 0x00, 0, 0, 0x01, 0x20, 0, 0}),
       {red, green, blue, green, blue, red}},
      {"8 bits, top-down", BmpFile(3, -2, 8, {red, green, blue}, {2, 1, 0, 0, 0, 0, 1, 0}),
       {blue, green, red, red, red, green}},
      {"24 bits", BmpFile(3, 2, 24, {},
                          {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0,
                           1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}),
       {0x030201, 0x060504, 0x090807, blue, green, red}},
      {"32 bits", BmpFile(3, -2, 32, {},
                          {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 9, 9, 9, 0, 0, 0, 0, 0, 255, 255, 255, 0}),
       {0x030201, 0x060504, 0x090807, 0x090909, 0, white}},
      // An index past the colour table shows black.
      {"index past the table", BmpFile(3, -2, 8, {red}, {0, 5, 0, 0, 0, 0, 0, 0}),
       {red, 0, red, red, red, red}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qor::gdi::DecodedBitmap out;
    ASSERT_TRUE(qor::gdi::DecodeBitmapFile(c.file.data(), c.file.size(), &out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, c.topToBottom);
  }
}

// Each case spoils one thing in a file that is otherwise well formed. That file has 54 header
// bytes, 4 of table and 8 of rows, 66 in all: a length of 61 leaves 3 bytes of the first row, and
// a length of 40 ends inside the info header. A pixel offset of 54 points at the table itself,
// which ends at 58.
TEST(BitmapFile, RefusesWhatItCannotRead) {
  const std::vector<uint8_t> good = BmpFile(3, 2, 8, {0xFF0000}, {0, 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* name;
    size_t at;  // byte to change, or the new length when `cut`
    uint8_t value;
    bool cut;
  };
  const Case cases[] = {
      {"not BM", 0, 'X', false},        {"compressed", 30, 1, false},
      {"two planes", 26, 2, false},     {"16 bits a pixel", 28, 16, false},
      {"zero width", 18, 0, false},     {"rows cut short", 61, 0, true},
      {"headers cut short", 40, 0, true}, {"bits before the table", 10, 54, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    if (c.cut) bad.resize(c.at);
    else bad[c.at] = c.value;
    qor::gdi::DecodedBitmap out;
    EXPECT_FALSE(qor::gdi::DecodeBitmapFile(bad.data(), bad.size(), &out));
  }
}

TEST(BitmapFile, AnIconsMaskMakesItsPixelsTransparent) {
  // One 2 x 2 picture of 4 bits a pixel: the header counts the mask's rows
  // in its height; rows bottom-up, the mask's too.
  std::vector<uint8_t> dib = BmpFile(2, 4, 4, {0xFF0000, 0x0000FF}, {0x01, 0, 0, 0, 0x10, 0, 0, 0});
  dib.erase(dib.begin(), dib.begin() + 14);  // no file header inside an icon
  // Each mask row is one bit a pixel, padded to 4 bytes: 0x40 marks the right pixel and 0x80 the
  // left.
  dib.insert(dib.end(), {0x40, 0, 0, 0, 0x80, 0, 0, 0});  // AND mask: bottom right, top left set
  std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 2, 2, 16, 0, 1, 0, 4, 0};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) ico.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(static_cast<uint32_t>(dib.size()));
  // The image begins at 22, after the 6-byte icon header and one 16-byte directory entry.
  put32(22);
  ico.insert(ico.end(), dib.begin(), dib.end());
  qor::gdi::DecodedBitmap out;
  ASSERT_TRUE(qor::gdi::DecodeIconFile(ico.data(), ico.size(), &out));
  EXPECT_EQ(out.width, 2);
  EXPECT_EQ(out.height, 2);
  // The top byte is the opacity: masked pixels get 0 there yet keep their colour, so the two blue
  // ones read 0x000000FF and the red ones 0xFFFF0000.
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0x000000FF, 0xFFFF0000, 0xFFFF0000, 0x000000FF}));
  // Four bytes are exactly the mask's last stored row; the colour rows are still complete, so the
  // refusal comes from the mask alone.
  ico.resize(ico.size() - 4);  // the mask cut short
  EXPECT_FALSE(qor::gdi::DecodeIconFile(ico.data(), ico.size(), &out));
}

TEST_F(BitmapTest, LoadBitmapGivesTheModulesFernInTheDisplaysFormat) {
  const HINSTANCE instance = GetModuleHandle(nullptr);
  EXPECT_EQ(LoadBitmap(instance, "NOSUCH"), 0);
  EXPECT_EQ(LoadBitmap(0, "FERN"), 0);
  const HBITMAP fern = LoadBitmap(instance, "fern");  // names match in any case
  ASSERT_NE(fern, 0);
  BITMAP bm;
  // The 0x55 filling shows that GetObject really writes the fields: bmType would otherwise not
  // read 0.
  std::memset(&bm, 0x55, sizeof bm);
  EXPECT_EQ(GetObject(fern, 14, &bm), 14);
  EXPECT_EQ(bm.bmType, 0);
  EXPECT_EQ(bm.bmWidth, 72);
  EXPECT_EQ(bm.bmHeight, 95);
  EXPECT_EQ(bm.bmWidthBytes, 216);
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  EXPECT_EQ(GetObject(fern, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(GetObject(GetStockObject(BLACK_BRUSH), 14, &bm), 0);

  // The pixels are the file's, the right way up: FERN is black on white.
  qor::kernel::ResourceBytes bytes{};
  ASSERT_TRUE(qor::kernel::FindModuleResource("BITMAP", "FERN", &bytes));
  qor::gdi::DecodedBitmap file;
  ASSERT_TRUE(qor::gdi::DecodeBitmapFile(bytes.data, bytes.size, &file));
  HDC memory = CreateCompatibleDC(0);
  SelectObject(memory, fern);
  int black = 0, white = 0;
  for (int y = 0; y < 95; ++y) {
    for (int x = 0; x < 72; ++x) {
      const COLORREF c = GetPixel(memory, x, y);
      // COLORREF holds red in its low byte while a surface pixel holds blue there, so the colour
      // is converted before the comparison.
      ASSERT_EQ(qor::gdi::ToPixel(c), file.pixels[static_cast<size_t>(y) * 72 + x]) << x << "," << y;
      black += c == 0;
      white += c == 0xFFFFFF;
    }
  }
  EXPECT_GT(black, 0);
  // The sum equals the number of pixels only if no third colour occurs.
  EXPECT_EQ(black + white, 72 * 95);
  // The DC goes first: it still holds the fern, and a bitmap that is selected cannot be deleted.
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(fern));
}

TEST_F(BitmapTest, ABitmapLivesInOneMemoryDCAtATime) {
  const HBITMAP fern = LoadBitmap(GetModuleHandle(nullptr), "FERN");
  HDC first = CreateCompatibleDC(0);
  HDC second = CreateCompatibleDC(first);
  // A new memory DC holds its own 1 x 1 monochrome bitmap.
  const HBITMAP own = SelectObject(first, fern);
  ASSERT_NE(own, 0);
  BITMAP bm{};
  GetObject(own, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(SelectObject(second, fern), 0) << "already in the first DC";
  EXPECT_FALSE(DeleteObject(fern)) << "a selected bitmap stays";
  EXPECT_EQ(GetPixel(first, 0, 0), 0xFFFFFFu) << "white in the fern's corner";
  // Putting the default bitmap back frees the fern, which the second DC can then take.
  EXPECT_EQ(SelectObject(first, own), fern);
  EXPECT_NE(SelectObject(second, fern), 0);
  // The fern is still selected here; deleting the DC releases it, so the DeleteObject below
  // succeeds.
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_TRUE(DeleteObject(fern));
  EXPECT_TRUE(DeleteObject(own)) << "the default bitmap is never deleted";
  EXPECT_EQ(GetObject(own, sizeof bm, &bm), static_cast<int>(sizeof bm));
  // A window's DC is not a memory DC: no bitmap, and DeleteDC leaves it.
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HDC window = GetDC(w);
  EXPECT_EQ(SelectObject(window, own), 0);
  EXPECT_FALSE(DeleteDC(window));
  EXPECT_EQ(ReleaseDC(w, window), 1);
}

TEST_F(BitmapTest, BitBltCopiesClippedToTheDestinationAndTheSource) {
  // The fern into a 40 x 60 child at (0, 10): what falls outside the child
  // is not drawn, and the window around it keeps its pixels.
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 50, 20, 40, 60, w);
  Drain();
  FillWindow(w, 0x123456);
  // The fill is not part of the check: from here the changed rectangle gathers only what BitBlt
  // draws.
  qor::user::WindowSurface(w)->changed.Clear();
  const HBITMAP fern = LoadBitmap(GetModuleHandle(nullptr), "FERN");
  HDC memory = CreateCompatibleDC(0);
  SelectObject(memory, fern);
  HDC dc = GetDC(child);
  EXPECT_TRUE(BitBlt(dc, 0, 10, 72, 95, memory, 0, 0, SRCCOPY));
  // The loops run two pixels past the child on each side, so drawing that leaks into the parent is
  // caught too.
  for (int y = -2; y < 62; ++y) {
    for (int x = -2; x < 42; ++x) {
      const bool inside = x >= 0 && x < 40 && y >= 10 && y < 60;
      const uint32_t want = inside ? qor::gdi::ToPixel(GetPixel(memory, x, y - 10)) : 0x123456u;
      ASSERT_EQ(PixelAt(child, x, y), want) << x << "," << y;
    }
  }
  // In surface coordinates the child starts at (50, 20). The copy starts 10 rows down, at 30, and
  // is cut at the child's edges, 50 + 40 = 90 and 20 + 60 = 80; right and bottom are exclusive.
  const qor::host::PixelRect changed = qor::user::WindowSurface(w)->changed;
  EXPECT_EQ(changed.left, 50);
  EXPECT_EQ(changed.top, 30);
  EXPECT_EQ(changed.right, 90);
  EXPECT_EQ(changed.bottom, 80);

  // A source rectangle reaching past the bitmap draws only what it has.
  FillWindow(w, 0x123456);
  // From (60, 90) the 72 x 95 fern has 12 columns and 5 rows left, so (11, 4) is the last pixel
  // drawn.
  EXPECT_TRUE(BitBlt(dc, 0, 0, 40, 60, memory, 60, 90, SRCCOPY));
  EXPECT_EQ(PixelAt(child, 11, 4), qor::gdi::ToPixel(GetPixel(memory, 71, 94)));
  EXPECT_EQ(PixelAt(child, 12, 4), 0x123456u);
  EXPECT_EQ(PixelAt(child, 11, 5), 0x123456u);
  // Nothing at all when the source is no DC or the size is empty.
  EXPECT_FALSE(BitBlt(dc, 0, 0, 5, 5, 0, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 0, 5, memory, 0, 0, SRCCOPY));
  ReleaseDC(child, dc);
  DeleteDC(memory);
  DeleteObject(fern);
}

TEST_F(BitmapTest, RasterOperationsCombinePatternSourceAndDestination) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 4, 1);
  HWND from = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 0, 4, 1);
  Drain();
  // The bytes 0x0F, 0x33 and 0x55 together run through all eight combinations of source,
  // destination and brush bits, so in red and blue two different operations cannot give the same
  // result.
  const uint32_t source = 0x0F0F0F, dest = 0x333333, brush = 0x550055;
  struct Case {
    const char* name;
    DWORD rop;
    uint32_t want;
  };
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, source},
      {"SRCPAINT", SRCPAINT, source | dest},
      {"SRCAND", SRCAND, source & dest},
      {"SRCINVERT", SRCINVERT, source ^ dest},
      {"SRCERASE", SRCERASE, source & (~dest & 0xFFFFFF)},
      {"NOTSRCCOPY", NOTSRCCOPY, ~source & 0xFFFFFF},
      {"NOTSRCERASE", NOTSRCERASE, ~(source | dest) & 0xFFFFFF},
      {"MERGECOPY", MERGECOPY, source & brush},
      {"MERGEPAINT", MERGEPAINT, (~source & 0xFFFFFF) | dest},
      {"PATCOPY", PATCOPY, brush},
      {"PATINVERT", PATINVERT, brush ^ dest},
      {"DSTINVERT", DSTINVERT, ~dest & 0xFFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFF},
  };
  HDC dc = GetDC(w);
  HDC src = GetDC(from);
  const HBRUSH pattern = CreateSolidBrush(qor::gdi::FromPixel(brush));
  SelectObject(dc, pattern);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillWindow(w, dest);
    FillWindow(from, source);
    // Only the middle two of four pixels are drawn; the outer ones must keep the destination
    // colour.
    EXPECT_TRUE(BitBlt(dc, 1, 0, 2, 1, src, 0, 0, c.rop));
    EXPECT_EQ(PixelAt(w, 0, 0), dest);
    EXPECT_EQ(PixelAt(w, 1, 0), c.want);
    EXPECT_EQ(PixelAt(w, 2, 0), c.want);
    EXPECT_EQ(PixelAt(w, 3, 0), dest);
  }
  ReleaseDC(w, dc);
  ReleaseDC(from, src);
  DeleteObject(pattern);
}

// The two overlapping copies go opposite ways, so no fixed pixel order passes both. Copied in
// place from left to right, the first would smear to 1, 1, 1, 1, 1, 6; copied from right to left,
// the second would give 4, 6, 4, 6, 4, 6.
TEST_F(BitmapTest, BitBltWithinOneWindowReadsTheSourceBeforeWriting) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 6, 1);
  Drain();
  qor::host::Surface* s = qor::user::WindowSurface(w);
  for (int x = 0; x < 6; ++x) s->pixels[x] = static_cast<uint32_t>(x + 1);
  HDC dc = GetDC(w);
  EXPECT_TRUE(BitBlt(dc, 1, 0, 4, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(std::vector<uint32_t>(s->pixels, s->pixels + 6), (std::vector<uint32_t>{1, 1, 2, 3, 4, 6}));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 1, dc, 2, 0, SRCCOPY));
  EXPECT_EQ(std::vector<uint32_t>(s->pixels, s->pixels + 6), (std::vector<uint32_t>{2, 3, 4, 6, 4, 6}));
  ReleaseDC(w, dc);
}

}  // namespace
}  // namespace qor::testing
