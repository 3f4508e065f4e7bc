// SPDX-License-Identifier: MIT
// `qorfract render` as a user runs it: the built program, its files and its
// exit codes.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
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

// Plays a GIF onto a canvas the way a viewer does: each picture drawn over
// the last in its own colours (or the file's), its transparent pixels
// leaving what is there. `shown`, when given, sees the canvas after each.
using PictureShown =
    std::function<void(const GifImageDesc&, int delay, const std::vector<uint32_t>& canvas)>;

std::vector<uint32_t> PlayGif(const std::string& path, int* frames,
                              const PictureShown& shown = nullptr) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) return {};
  std::vector<uint32_t> canvas(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[y * d.Width + x];
        if (index == gcb.TransparentColor) continue;
        const GifColorType& c = map->Colors[index];
        canvas[static_cast<size_t>(d.Top + y) * gif->SWidth + d.Left + x] =
            static_cast<uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue;
      }
    if (shown) shown(d, gcb.DelayTime, canvas);
  }
  *frames = gif->ImageCount;
  DGifCloseFile(gif, &error);
  return canvas;
}

// Each picture of a GIF as a viewer shows it: its box and delay, and a
// digest (FNV-1a of the red, green and blue bytes) of the whole canvas once
// it is drawn.
struct ShownFrame {
  int left, top, width, height, delay;
  uint64_t canvas;
  bool operator==(const ShownFrame&) const = default;
};

std::vector<ShownFrame> ShownFrames(const std::string& path) {
  std::vector<ShownFrame> shown;
  int frames = 0;
  PlayGif(path, &frames, [&](const GifImageDesc& d, int delay,
                             const std::vector<uint32_t>& canvas) {
    uint64_t digest = 14695981039346656037ull;
    for (uint32_t pixel : canvas)
      for (int shift : {0, 8, 16}) {
        digest ^= (pixel >> shift) & 0xFF;
        digest *= 1099511628211ull;
      }
    shown.push_back({d.Left, d.Top, d.Width, d.Height, delay, digest});
  });
  return shown;
}

// Three morphs of 3000 points in a random colour with still pictures
// between them. The frames are those the recorder made when it composed
// and compared the whole screen at every frame and wrote the file at the
// end: the same boxes, delays and pictures, now that it looks only where
// the surfaces changed and writes each frame as it comes.
TEST_F(RenderCommand, GifFramesAreThoseOfTheWholeScreenComparison) {
  std::ofstream(PathOf("CONTROL.INI")) << "[Screen Saver.Qor Fractals]\nMaxPoints=3000\n"
                                          "Morph Steps=5\nTimer Interval=1\nRandom Color=1\n";
  Result render = Run("render --seed 7 --screen 320x200:5:6 --time 2500 --gif '" +
                      PathOf("a.gif") + "'");
  ASSERT_EQ(render.exitCode, 0) << render.err;
  const std::vector<ShownFrame> expected = {
      {0, 0, 320, 200, 2, 0x9ebf9a6ec921bb25u},     // the black screen
      {160, 100, 1, 1, 2, 0x0277d011b094c9a5u},     // the centre dot
      {145, 87, 31, 27, 2, 0x92d87523a220eea5u},
      {130, 75, 61, 51, 2, 0x85e1173c6fb01b25u},
      {115, 62, 91, 77, 2, 0xbfabd0f52de18ba5u},
      {100, 50, 121, 101, 2, 0xe3caa8d15834ffa5u},
      {85, 37, 151, 127, 92, 0x2efe1fc16dd885a5u},  // the first picture, until the tick
      {85, 37, 151, 127, 2, 0x47b2b25246b0c0a5u},
      {89, 43, 143, 119, 2, 0x3ecc480f65a8eba5u},
      {89, 44, 144, 117, 2, 0x1ad028784bfa38a5u},
      {89, 42, 146, 119, 2, 0xc2857fc5a1932b25u},
      {85, 37, 151, 127, 93, 0x66ef0345b4c93825u},  // the second picture
      {85, 37, 151, 127, 2, 0x9c35f4f62501ca25u},
      {90, 40, 142, 117, 2, 0xcbbe613338454725u},
      {88, 40, 144, 118, 2, 0x6b5909a592f2fba5u},
      {87, 39, 146, 120, 2, 0xb7ed2134da908825u},
      {85, 37, 151, 127, 42, 0xb4afcacd570ee2a5u},  // the third, to the end of the run
  };
  const std::vector<ShownFrame> shown = ShownFrames(PathOf("a.gif"));
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    EXPECT_EQ(shown[i], expected[i]);
  }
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
        "--png", "--bogus --png a.png", "", "--gif a.gif --gif b.gif",
        "--seed=0 --seed 1 --png a.png", "--png=a.png --png=a.png", "--png="}) {
    Result r = Run(std::string("render ") + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.png")));
}

// Every command that `qorfract --help` lists answers -h and --help with its
// own usage, whatever else its command line holds.
TEST_F(RenderCommand, EveryCommandAnswersHelp) {
  const Result list = Run("--help");
  ASSERT_EQ(list.exitCode, 0);
  std::istringstream lines(list.out.substr(list.out.find("commands:\n") + 10));
  std::vector<std::string> commands;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    if (words >> name) commands.push_back(name);
  }
  ASSERT_GE(commands.size(), 3u) << list.out;
  for (const std::string& command : commands) {
    for (const char* ask : {"-h", "--help", "--seed 0 --help"}) {
      SCOPED_TRACE(command + " " + ask);
      const Result r = Run(command + " " + ask);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.out.rfind("usage: qorfract " + command, 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("a.png")));
}

// A GIF is written as the run goes and holds one frame back, so it may be
// as long as any render: ten minutes at 640x480, or the frames that once
// were too many for a 1920x1080 screen, play to the run's last frame.
TEST_F(RenderCommand, AGifIsAsLongAsTheRunAsksFor) {
  for (const char* args : {"--time 600001", "--screen 1920x1080 --frames 5334"}) {
    SCOPED_TRACE(args);
    Result r = Run(std::string("render --seed 5 ") + args + " --gif '" + PathOf("a.gif") +
                   "' --png '" + PathOf("a.png") + "'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    std::vector<uint32_t> png;
    int width = 0, height = 0;
    ASSERT_TRUE(qor::host::ReadRgbPng(PathOf("a.png"), &png, &width, &height));
    int frames = 0;
    EXPECT_TRUE(PlayGif(PathOf("a.gif"), &frames) == png);
    EXPECT_GT(frames, 1);
  }
}

TEST_F(RenderCommand, ASaverThatCannotStartIsReportedWithItsMessage) {
  // Whatever length the render asks for: a run of a given time or number of
  // frames ends too, although the saver never gets to run.
  for (const char* length : {"", "--time 100 ", "--frames 5 "}) {
    Result r = Run(std::string("render ") + length + "--png '" + PathOf("a.png") + "' --gif '" +
                       PathOf("a.gif") + "'",
                   "QORSCR_HEAP=23999");
    EXPECT_EQ(r.exitCode, 1) << length;
    EXPECT_EQ(r.err,
              "qorfract render: the saver did not start; it showed \"Qor Screen Saver: Sorry, not "
              "enough memory available to run screen saver! Decrease the number of points and "
              "try again!\"\n")
        << length;
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.png"))) << length;
    // The GIF was made for the run, and goes with it.
    EXPECT_FALSE(std::filesystem::exists(PathOf("a.gif"))) << length;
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
  r = Run("render --seed 0 --frames 1 --gif '" + PathOf("missing/a.gif") + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "qorfract render: cannot write " + PathOf("missing/a.gif") +
                       ": No such file or directory\n");
}

}  // namespace
}  // namespace qor::tools
