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
  struct Image { int left, top, width, height, delay, transparent; std::vector<int> pixels; };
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
                         s.ImageDesc.Height, gcb.DelayTime, gcb.TransparentColor, {}};
    for (int p = 0; p < image.width * image.height; ++p) image.pixels.push_back(s.RasterBits[p]);
    out.images.push_back(image);
  }
  DGifCloseFile(gif, &error);
  return out;
}

TEST(GifRecorder, StoresOnlyChangedBoxesWithTheScreensColours) {
  std::vector<uint32_t> screen(4 * 3, kBlack);
  GifRecorder gif(4, 3);
  screen[1 * 4 + 2] = kYellow;
  gif.AddFrame(screen.data(), 4);
  gif.AddFrame(screen.data(), 4);  // unchanged: the first picture stays longer
  screen[1 * 4 + 2] = kBlack;
  screen[2 * 4 + 0] = kYellow;
  gif.AddFrame(screen.data(), 4);
  EXPECT_EQ(gif.FramesAdded(), 3);
  ASSERT_EQ(gif.FramesStored(), 2);

  qor::testing::TemporaryDirectory dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.PathOf("a.gif");
  std::string error;
  ASSERT_TRUE(gif.Write(path, &error)) << error;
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

TEST(GifRecorder, DelaysNeverGoBelowTwoHundredths) {
  EXPECT_EQ(GifDelayHundredths(1), 2);
  EXPECT_EQ(GifDelayHundredths(2), 3);
  EXPECT_EQ(GifDelayHundredths(60), 100);
  EXPECT_EQ(GifDelayHundredths(900), 1500);
}

}  // namespace
}  // namespace qor::tools
