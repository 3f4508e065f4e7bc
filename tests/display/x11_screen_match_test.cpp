// SPDX-License-Identifier: MIT
// The saver on an X display shows what it shows on the headless screen:
// the same seed, settings and screen, stopped after the same number of
// frames, give the same pixels, mid-morph and at rest, whether the X11 host
// sends a frame as points or as an image (1000 points a frame are a few
// thousand scattered pixels; 16383 are too many for their box at 640x480).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/random_source.h"
#include "platform/entry/entry.h"
#include "platform/host/x11/host.h"
#include "platform/host/x11/pixel_format.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_windows_directory.h"
#include "tests/support/xvfb_server.h"
#include "tools/qorfract/render_session.h"

namespace qor::testing {
namespace {

using qor::host::Host;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr uint32_t kSeed = 3;

// The X11 host with the clock that gives the saver `seed`, ending the run
// after `frames` frames; the screen is taken then, once the server has
// drawn everything the frames sent.
class SeededX11Host final : public Host {
 public:
  SeededX11Host(std::unique_ptr<Host> inner, uint32_t seed, int frames,
                const std::string& display, Screenshot* shot, std::string* why)
      : inner_(std::move(inner)), seed_(seed), frames_(frames), display_(display), shot_(shot),
        why_(why) {}

  qor::host::ScreenInfo Screen() const override { return inner_->Screen(); }
  qor::host::Surface* CreateSurface(const qor::host::SurfaceOptions& o, int x, int y, int w,
                                    int h) override {
    return inner_->CreateSurface(o, x, y, w, h);
  }
  void MoveSurface(qor::host::Surface* s, int x, int y, int w, int h) override {
    inner_->MoveSurface(s, x, y, w, h);
  }
  void ShowSurface(qor::host::Surface* s, bool visible) override { inner_->ShowSurface(s, visible); }
  void RaiseSurface(qor::host::Surface* s) override { inner_->RaiseSurface(s); }
  void DestroySurface(qor::host::Surface* s) override { inner_->DestroySurface(s); }
  void Present(qor::host::Surface* s) override { inner_->Present(s); }
  bool PollEvent(qor::host::InputEvent& event) override {
    if (ended_) {
      event = qor::host::InputEvent{};
      event.kind = qor::host::EventKind::kTerminate;
      return true;
    }
    return inner_->PollEvent(event);
  }
  // The headless screen counts a wait at rest as a frame: here it is one.
  void WaitAtRest(uint64_t deadline) override { WaitUntil(deadline); }
  void WaitUntil(uint64_t deadline) override {
    inner_->WaitUntil(deadline);
    if (ended_ || ++waits_ < frames_) return;
    // A round trip: every request of the frames before is done.
    int x = 0, y = 0;
    inner_->PointerPosition(x, y);
    TakeScreenshot(display_, *shot_, *why_);
    ended_ = true;
  }
  uint64_t NowMicros() const override { return inner_->NowMicros(); }
  qor::host::TimeOfDay LocalTime() const override {
    const qor::engine::ClockReading r = qor::engine::ClockReadingForSeed(seed_);
    return qor::host::TimeOfDay{r.hours, r.minutes, r.seconds, r.hundredths};
  }
  void SetCursorImage(const qor::host::CursorImage* image) override {
    inner_->SetCursorImage(image);
  }
  void PointerPosition(int& x, int& y) const override { inner_->PointerPosition(x, y); }

 private:
  std::unique_ptr<Host> inner_;
  uint32_t seed_;
  int frames_;
  std::string display_;
  Screenshot* shot_;
  std::string* why_;
  int waits_ = 0;
  bool ended_ = false;
};

struct Case {
  int points;
  int frames;  // the black screen, the first morph's six, then rest
};

// Runs the saver headless and on `server` for the case's frames; the
// display shows the headless pixels, turned into its own format.
void ExpectTheHeadlessScreen(const XvfbServer& server, const Case& c,
                             TemporaryWindowsDirectory& windows,
                             const qor::host::x11::PixelFormat& format) {
  SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.frames) + " frames");
  windows.WriteFile("CONTROL.INI", "[Screen Saver.Qor Fractals]\nMaxPoints=" +
                                       std::to_string(c.points) +
                                       "\nMorph Steps=5\nRandom Color=0\nDrawing Color=65535\n");
  qor::tools::RenderRequest request;
  request.seed = kSeed;
  request.screen = qor::host::ScreenInfo{kWidth, kHeight, 1, 1};
  request.length = qor::tools::RenderRequest::Length::kFrames;
  request.frames = c.frames;
  request.pngPath = windows.PathOf("unused.png");
  qor::tools::RenderOutcome headless;
  std::string error;
  ASSERT_EQ(qor::tools::RunRender(request, &headless, &error), 0) << error;

  char name[] = "qorscr";
  char* argv[] = {name, nullptr};
  std::unique_ptr<Host> x11 = qor::host::CreateX11Host(1, argv, &error);
  ASSERT_TRUE(x11) << error;
  Screenshot shot;
  std::string shotError;
  EXPECT_EQ(qor::entry::RunProgramWithHost(
                std::make_unique<SeededX11Host>(std::move(x11), kSeed, c.frames, server.Name(),
                                                &shot, &shotError),
                {}),
            0);
  ASSERT_EQ(shot.width, kWidth) << shotError;
  ASSERT_EQ(shot.height, kHeight);
  const qor::host::x11::PixelConverter toDisplay(format);
  int differ = 0;
  for (size_t i = 0; i < shot.pixels.size(); ++i) {
    differ += shot.pixels[i] != toDisplay(headless.lastScreen[i]);
  }
  EXPECT_EQ(differ, 0);
  int lit = 0;
  for (uint32_t p : headless.lastScreen) lit += p != 0;
  EXPECT_GT(lit, 0);
}

void UseDisplay(const XvfbServer& server) {
  setenv("DISPLAY", server.Name().c_str(), 1);
  unsetenv("XSCREENSAVER_WINDOW");
  unsetenv("QORSCR_NO_SHM");
  unsetenv("QORSCR_FPS");
}

TEST(X11ScreenMatch, TheDisplayShowsTheHeadlessScreensPixelsFrameByFrame) {
  XvfbServer server;
  std::string why;
  if (!server.Start(kWidth, kHeight, why)) GTEST_SKIP() << why;
  if (!HaveProgram("xwd")) GTEST_SKIP() << "xwd is not installed";
  UseDisplay(server);
  qor::testing::TemporaryWindowsDirectory windows;
  const Case cases[] = {{1000, 5}, {1000, 9}, {1000, 12}, {16383, 5}, {16383, 12}};
  for (const Case& c : cases) ExpectTheHeadlessScreen(server, c, windows, {});
}

// Displays of 15, 16 and 30 bits show the same pictures, each pixel's
// channels cut to (or widened from) their top bits; with and without
// shared memory, as points and as images.
TEST(X11ScreenMatch, DisplaysOfOtherDepthsShowThePixelsConverted) {
  if (!HaveProgram("xwd")) GTEST_SKIP() << "xwd is not installed";
  struct Depth {
    int depth;
    qor::host::x11::PixelFormat format;
  };
  const Depth depths[] = {{15, {15, 16, 0x7C00, 0x03E0, 0x001F}},
                          {16, {16, 16, 0xF800, 0x07E0, 0x001F}},
                          {30, {30, 32, 0x3FF00000, 0x000FFC00, 0x000003FF}}};
  for (const Depth& d : depths) {
    SCOPED_TRACE("depth " + std::to_string(d.depth));
    XvfbServer server;
    std::string why;
    if (!server.Start(kWidth, kHeight, why, 0, d.depth)) GTEST_SKIP() << why;
    UseDisplay(server);
    qor::testing::TemporaryWindowsDirectory windows;
    ExpectTheHeadlessScreen(server, {1000, 9}, windows, d.format);
    ExpectTheHeadlessScreen(server, {16383, 12}, windows, d.format);
    setenv("QORSCR_NO_SHM", "1", 1);
    ExpectTheHeadlessScreen(server, {1000, 12}, windows, d.format);
    unsetenv("QORSCR_NO_SHM");
  }
}

}  // namespace
}  // namespace qor::testing
