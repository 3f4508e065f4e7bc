// `qorfract render` as a user runs it: the built program, its files and its
// exit codes.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/headless/png.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_windows_directory.h"

namespace qor::tools {
namespace {

using qor::testing::LitPixels;
using qor::testing::PixelSet;

struct Result {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs qorfract with `args`, CONTROL.INI from the empty test directory.
  Result Run(const std::string& args, const std::string& environment = {}) const {
    const std::string command = environment + " QORSCR_WINDIR='" + dir_.Path() + "' '" QORFRACT_PATH "' " + args +
                                " >'" + PathOf("out.txt") + "' 2>'" + PathOf("err.txt") + "'";
    Result r;
    const int status = std::system(command.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(PathOf("out.txt"));
    r.err = Slurp(PathOf("err.txt"));
    return r;
  }

  qor::testing::TemporaryDirectory dir_;
};

TEST_F(RenderCommand, FirstPictureIsExactlyThePointsOfTheSameSeedInYellow) {
  Result points = Run("points --seed 0 --count 1000 --mutate");
  ASSERT_EQ(points.exitCode, 0) << points.err;
  PixelSet expected;
  std::istringstream lines(points.out);
  std::string line;
  while (std::getline(lines, line)) {
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "%d %d", &x, &y) == 2 && x >= 0 && x < 640 && y >= 0 &&
        y < 480) {
      expected.emplace(x, y);
    }
  }
  ASSERT_GT(expected.size(), 100u);

  Result render = Run("render --seed 0 --screen 640x480 --png '" + PathOf("a.png") + "'");
  ASSERT_EQ(render.exitCode, 0) << render.err;
  EXPECT_EQ(render.out, "");
  EXPECT_EQ(render.err, "");
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(qor::host::ReadRgbPng(PathOf("a.png"), &pixels, &width, &height));
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  EXPECT_EQ(LitPixels(pixels, 640, 480), expected);
  EXPECT_TRUE(qor::testing::AllLitPixelsAre(pixels, 0xFFFF00));
}

// Plays a GIF onto a canvas the way a viewer does: each frame drawn over the
// last, its transparent pixels leaving what is there.
std::vector<uint32_t> PlayGif(const std::string& path, int* frames) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) return {};
  std::vector<uint32_t> canvas(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        if (index == gcb.TransparentColor) continue;
        const GifColorType& c = gif->SColorMap->Colors[index];
        canvas[static_cast<size_t>(d.Top + y) * gif->SWidth + d.Left + x] =
            static_cast<uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
      }
  }
  *frames = gif->ImageCount;
  DGifCloseFile(gif, &error);
  return canvas;
}

TEST_F(RenderCommand, GifPlaysToTheSameLastFrameAsThePng) {
  Result render = Run("render --seed 7 --screen 320x200:5:6 --frames 40 --gif '" +
                      PathOf("a.gif") + "' --png '" + PathOf("a.png") + "'");
  ASSERT_EQ(render.exitCode, 0) << render.err;
  std::vector<uint32_t> png;
  int width = 0, height = 0;
  ASSERT_TRUE(qor::host::ReadRgbPng(PathOf("a.png"), &png, &width, &height));
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
  int frames = 0;
  std::vector<uint32_t> played = PlayGif(PathOf("a.gif"), &frames);
  EXPECT_EQ(played, png);
  // The black screen of the first frame, then the 26 frames of the first
  // morph; the rest of the 40 frames change nothing and add no picture.
  EXPECT_EQ(frames, 27);
}

// A first morph of 59 steps draws its 60 frames in the first second, and its
// last frame falls on the first tick of a one-second timer, which starts the
// next morph at once: the render still ends with the first picture, as a
// render whose timer is far off does.
TEST_F(RenderCommand, FirstMorphEndsThereWhenATickStartsTheNextAtOnce) {
  std::ofstream(PathOf("CONTROL.INI")) << "[Screen Saver.Qor Fractals]\nMorph Steps=59\n";
  Result alone = Run("render --seed 0 --png '" + PathOf("alone.png") + "'");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  std::ofstream(PathOf("CONTROL.INI"))
      << "[Screen Saver.Qor Fractals]\nMorph Steps=59\nTimer Interval=1\n";
  Result ticked = Run("render --seed 0 --gif '" + PathOf("a.gif") + "' --png '" +
                      PathOf("a.png") + "'");
  ASSERT_EQ(ticked.exitCode, 0) << ticked.err;

  std::vector<uint32_t> first, png;
  int width = 0, height = 0;
  ASSERT_TRUE(qor::host::ReadRgbPng(PathOf("alone.png"), &first, &width, &height));
  ASSERT_TRUE(qor::host::ReadRgbPng(PathOf("a.png"), &png, &width, &height));
  EXPECT_TRUE(png == first);
  int frames = 0;
  EXPECT_TRUE(PlayGif(PathOf("a.gif"), &frames) == first);
  EXPECT_EQ(frames, 61);  // the black screen, then the 60 frames of the first morph
}

TEST_F(RenderCommand, BadArgumentsSayWhatIsWrongOnOneLine) {
  for (const char* args :
       {"--seed -1 --png a.png", "--seed 4294967296 --png a.png", "--screen 0x480 --png a.png",
        "--screen 640x480:0:1 --png a.png", "--screen 640x480: --png a.png",
        "--time 10 --frames 10 --png a.png", "--frames 0 --png a.png", "--time x --png a.png",
        "--png", "--bogus --png a.png", "", "--gif a.gif --gif b.gif"}) {
    Result r = Run(std::string("render ") + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.png")));
}

TEST_F(RenderCommand, AGifLongerThanItsBoundIsRefusedBeforeTheRun) {
  struct Case {
    const char* args;
    const char* screen;
    int maxFrames;
  };
  const Case cases[] = {
      {"--time 600001", "640x480", 36000},
      {"--frames 36001", "640x480", 36000},
      {"--screen 1920x1080 --frames 5334", "1920x1080", 5333},
      {"--screen 32767x32767", "32767x32767", 10},  // the first morph
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = Run(std::string("render ") + c.args + " --gif '" + PathOf("a.gif") + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "qorfract render: --gif holds every frame in memory until the file is "
                     "written, so on a " + std::string(c.screen) + " screen it records at most " +
                         std::to_string(c.maxFrames) + " frames (" +
                         std::to_string(c.maxFrames / 60) +
                         " s); give a shorter --time or --frames\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.gif")));
  }
}

TEST_F(RenderCommand, ASaverThatCannotStartIsReportedWithItsMessage) {
  // Whatever length the render asks for: a run of a given time or number of
  // frames ends too, although the saver never gets to run.
  for (const char* length : {"", "--time 100 ", "--frames 5 "}) {
    Result r = Run(std::string("render ") + length + "--png '" + PathOf("a.png") + "'",
                   "QORSCR_HEAP=23999");
    EXPECT_EQ(r.exitCode, 1) << length;
    EXPECT_EQ(r.err,
              "qorfract render: the saver did not start; it showed \"Qor Screen Saver: Sorry, not "
              "enough memory available to run screen saver! Decrease the number of points and "
              "try again!\"\n")
        << length;
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.png"))) << length;
  }
}

TEST_F(RenderCommand, ACONTROLINITooLargeIsSaidOnceAndTheDefaultsDraw) {
  {
    std::ofstream ini(PathOf("CONTROL.INI"), std::ios::binary);
    ini << "[Screen Saver.Qor Fractals]\r\nMorph Steps=1\r\n";
  }
  std::filesystem::resize_file(PathOf("CONTROL.INI"), (64u << 20) + 1);
  Result r = Run("render --seed 0 --png '" + PathOf("a.png") + "'");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "qorfract: " + PathOf("CONTROL.INI") +
                       " is larger than 64 MB: its settings are ignored\n");
  EXPECT_TRUE(std::filesystem::exists(PathOf("a.png")));
}

TEST_F(RenderCommand, APictureThatCannotBeWrittenIsOneLineWithItsReason) {
  Result r = Run("render --seed 0 --frames 1 --png '" + PathOf("missing/a.png") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "qorfract render: cannot write " + PathOf("missing/a.png") +
                       ": No such file or directory\n");
}

}  // namespace
}  // namespace qor::tools
