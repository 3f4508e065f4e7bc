// SPDX-License-Identifier: MIT
#include "tools/qorfract/gif_recorder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_windows_directory.h"

namespace qor::tools {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kYellow = 0xFFFF00;  // 0x00RRGGBB

struct Decoded {
  struct Image {
    int left, top, width, height, delay, transparent;
    std::vector<int> pixels;
    std::vector<uint32_t> ownColours;  // the image's own colour table, when it has one
  };
  std::vector<uint32_t> palette;
  std::vector<Image> images;
};

Decoded Decode(const std::string& path) {
  Decoded out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr);
  if (gif == nullptr) return out;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    out.palette.push_back(static_cast<uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue);
  }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    Decoded::Image image{s.ImageDesc.Left, s.ImageDesc.Top, s.ImageDesc.Width,
                         s.ImageDesc.Height, gcb.DelayTime, gcb.TransparentColor, {}, {}};
    for (int p = 0; p < image.width * image.height; ++p) image.pixels.push_back(s.RasterBits[p]);
    if (const ColorMapObject* own = s.ImageDesc.ColorMap) {
      for (int c = 0; c < own->ColorCount; ++c) {
        const GifColorType& rgb = own->Colors[c];
        image.ownColours.push_back(static_cast<uint32_t>(rgb.Red) << 16 | rgb.Green << 8 |
                                   rgb.Blue);
      }
    }
    out.images.push_back(image);
  }
  DGifCloseFile(gif, &error);
  return out;
}

TEST(GifRecorder, StoresOnlyChangedBoxesWithTheScreensColours) {
  qor::testing::TemporaryDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.PathOf("a.gif");
  std::string error;
  std::vector<uint32_t> screen(4 * 3, kBlack);
  const qor::host::PixelRect whole{0, 0, 4, 3};
  GifRecorder gif(4, 3);
  ASSERT_TRUE(gif.Open(path, &error)) << error;
  screen[1 * 4 + 2] = kYellow;
  gif.AddFrame(screen.data(), 4, whole);
  gif.AddFrame(screen.data(), 4, whole);  // unchanged: the first picture stays longer
  screen[1 * 4 + 2] = kBlack;
  screen[2 * 4 + 0] = kYellow;
  gif.AddFrame(screen.data(), 4, whole);
  EXPECT_EQ(gif.FramesAdded(), 3);
  ASSERT_EQ(gif.FramesStored(), 2);
  ASSERT_TRUE(gif.Finish(&error)) << error;
  Decoded d = Decode(path);

  // Black, yellow, then the slot for "unchanged".
  ASSERT_EQ(d.palette.size(), 4u);
  EXPECT_EQ(d.palette[0], kBlack);
  EXPECT_EQ(d.palette[1], kYellow);
  ASSERT_EQ(d.images.size(), 2u);
  const auto& first = d.images[0];
  EXPECT_EQ((std::vector<int>{first.left, first.top, first.width, first.height}),
            (std::vector<int>{0, 0, 4, 3}));
  EXPECT_EQ(first.pixels, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(first.delay, 3);  // two frames of 1/60 s
  // The box from (0,1) to (2,2): the old yellow pixel goes black, the new
  // one appears, the rest is left as it was.
  const auto& second = d.images[1];
  EXPECT_EQ((std::vector<int>{second.left, second.top, second.width, second.height}),
            (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(second.pixels, (std::vector<int>{2, 2, 0, 1, 2, 2}));
  EXPECT_EQ(second.transparent, 2);
  EXPECT_EQ(second.delay, 2);
}

// The palette is fixed by the first frame; a frame with a colour outside it
// brings a table of its own, the palette's colours first.
TEST(GifRecorder, AColourBeyondThePaletteComesWithItsFramesOwnTable) {
  qor::testing::TemporaryDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.PathOf("a.gif");
  std::string error;
  constexpr uint32_t kRed = 0xFF0000;
  std::vector<uint32_t> screen(4 * 3, kBlack);
  const qor::host::PixelRect whole{0, 0, 4, 3};
  GifRecorder gif(4, 3);
  ASSERT_TRUE(gif.Open(path, &error)) << error;
  gif.BeginPaletteWith({kBlack, kYellow});
  gif.AddFrame(screen.data(), 4, whole);
  screen[0 * 4 + 1] = kYellow;
  gif.AddFrame(screen.data(), 4, whole);
  screen[2 * 4 + 3] = kRed;
  // Only the area the caller names is looked at: the red pixel is in it.
  gif.AddFrame(screen.data() + 2 * 4 + 2, 4, qor::host::PixelRect{2, 2, 4, 3});
  // The red pixel stays as the file shows it: only the new yellow one is
  // stored.
  screen[0 * 4 + 0] = kYellow;
  gif.AddFrame(screen.data(), 4, whole);
  ASSERT_TRUE(gif.Finish(&error)) << error;

  Decoded d = Decode(path);
  EXPECT_EQ(d.palette, (std::vector<uint32_t>{kBlack, kYellow, 0, 0}));
  ASSERT_EQ(d.images.size(), 4u);
  const auto& last = d.images[3];
  EXPECT_EQ((std::vector<int>{last.left, last.top, last.width, last.height}),
            (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(last.pixels, (std::vector<int>{1}));
  EXPECT_TRUE(d.images[0].ownColours.empty());
  EXPECT_EQ(d.images[0].pixels, std::vector<int>(12, 0));
  EXPECT_TRUE(d.images[1].ownColours.empty());
  EXPECT_EQ(d.images[1].pixels, (std::vector<int>{1}));
  const auto& red = d.images[2];
  EXPECT_EQ((std::vector<int>{red.left, red.top, red.width, red.height}),
            (std::vector<int>{3, 2, 1, 1}));
  EXPECT_EQ(red.ownColours, (std::vector<uint32_t>{kBlack, kYellow, kRed, 0}));
  EXPECT_EQ(red.pixels, (std::vector<int>{2}));
  EXPECT_EQ(red.transparent, 3);
}

// A GIF delay holds at most 65535 hundredths: a still picture that stays
// longer goes on in an empty picture of one transparent pixel, so the
// animation keeps its length.
TEST(GifRecorder, AStillPictureLongerThanOneDelayGoesOnInAnEmptyPicture) {
  qor::testing::TemporaryDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.PathOf("a.gif");
  std::string error;
  std::vector<uint32_t> screen(2 * 2, kYellow);
  GifRecorder gif(2, 2);
  ASSERT_TRUE(gif.Open(path, &error)) << error;
  gif.AddFrame(screen.data(), 2, qor::host::PixelRect{0, 0, 2, 2});
  // 39321 frames are 65535 hundredths; 100 frames more are 167.
  for (int i = 1; i < 39321 + 100; ++i) gif.AddFrame(nullptr, 0, qor::host::PixelRect{});
  ASSERT_TRUE(gif.Finish(&error)) << error;

  Decoded d = Decode(path);
  ASSERT_EQ(d.images.size(), 2u);
  EXPECT_EQ(d.images[0].delay, 65535);
  EXPECT_EQ(d.images[0].pixels, std::vector<int>(4, 0));
  const auto& rest = d.images[1];
  EXPECT_EQ((std::vector<int>{rest.left, rest.top, rest.width, rest.height, rest.delay}),
            (std::vector<int>{0, 0, 1, 1, 167}));
  EXPECT_EQ(rest.pixels, (std::vector<int>{rest.transparent}));
}

TEST(GifRecorder, DelaysNeverGoBelowTwoHundredths) {
  EXPECT_EQ(GifDelayHundredths(1), 2);
  EXPECT_EQ(GifDelayHundredths(2), 3);
  EXPECT_EQ(GifDelayHundredths(60), 100);
  EXPECT_EQ(GifDelayHundredths(900), 1500);
}

}  // namespace
}  // namespace qor::tools
