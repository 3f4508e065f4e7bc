// SPDX-License-Identifier: MIT
// The real saver program on a headless screen: what is left on the screen
// after every morph, when the timer brings the next picture, and the
// out-of-memory message.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/user/host_images.h"
#include "saver/fractal_window.h"
#include "platform/windows.h"
#include "tests/saver/saver_fixture.h"
#include "tests/support/screen_pixels.h"

namespace qor::saver {
namespace {

using qor::testing::AllLitPixelsAre;
using qor::testing::LitPixels;
using qor::testing::PointsOnScreen;
using testing::Profile;
using testing::RunSaver;
using testing::SaverOnScreen;
using testing::SaverSetup;
using qor::testing::SurfaceColour;

// Closes the saver window the way a wake-up does.
void Close(const FractalWindow& window) { PostMessage(window.hwnd, WM_CLOSE, 0, 0); }

// Two runs, each closed after its third finished morph. At the frame where morphStep turns to -1
// the observer composes the screen and compares it with the target points, so a pixel left over
// from the old picture fails just as a missing one does.
TEST(SaverRun, AfterEveryMorphTheLitPixelsAreExactlyTheTargetInTheDrawingColour) {
  struct Case { const char* name; std::string profile; host::ScreenInfo screen; };
  const Case cases[] = {
      {"defaults", Profile({"Timer Interval=1"}), {640, 480, 1, 1}},
      {"random colour, many points, short morphs",
       Profile({"Timer Interval=1", "Random Color=1", "MaxPoints=16383", "Morph Steps=3"}),
       {800, 600, 4, 3}},
  };
  for (const Case& c : cases) {
    SaverSetup setup(c.profile);
    int morphsChecked = 0;
    int16_t previousStep = 0;
    std::vector<uint32_t> screen;
    const int code = RunSaver(
        [&](host::HeadlessHost& host) {
          FractalWindow* window = SaverOnScreen();
          if (window == nullptr) return;
          // Acts on the change to -1, not on the state: steps 3, -1, -1 give one check, since the
          // second -1 finds previousStep already at -1.
          if (window->morphStep == -1 && previousStep != -1) {
            host.ComposeScreen(screen);
            EXPECT_EQ(LitPixels(screen, c.screen.width, c.screen.height),
                      PointsOnScreen(window->morphTarget, c.screen.width, c.screen.height))
                << c.name << ", morph " << morphsChecked + 1;
            EXPECT_TRUE(AllLitPixelsAre(screen, SurfaceColour(window->drawingColor))) << c.name;
            // Points are numbered from 1 to maxPoints inclusive, so slot 0 is left out. A failed
            // ASSERT returns from this lambda alone, before previousStep is updated.
            for (int i = 1; i <= window->maxPoints; ++i) {
              ASSERT_EQ(window->morphStart[i].x, window->morphTarget[i].x) << c.name;
              ASSERT_EQ(window->morphStart[i].y, window->morphTarget[i].y) << c.name;
            }
            if (++morphsChecked == 3) Close(*window);
          }
          previousStep = window->morphStep;
        },
        c.screen);
    EXPECT_EQ(code, 0) << c.name;
    EXPECT_EQ(morphsChecked, 3) << c.name;
  }
}

// The interval is checked by bracketing: the last two frames at rest before the next morph must
// lie on either side of the due time. For 15 seconds due is 15,000,000; rests at 14,990,000 and
// 15,000,000 pass, but one more at 15,010,000 would push 15,000,000 into beforeLastRest and fail.
TEST(SaverRun, TheTimerBringsTheNextPictureAfterTheInterval) {
  for (int seconds : {15, 66, 600}) {
    SaverSetup setup(Profile({"MaxPoints=10", "Timer Interval=" + std::to_string(seconds)}));
    const uint64_t due = static_cast<uint64_t>(seconds) * 1000000;
    uint64_t lastRest = 0, beforeLastRest = 0;
    bool started = false;
    RunSaver([&](host::HeadlessHost& host) {
      FractalWindow* window = SaverOnScreen();
      if (window == nullptr || started) return;
      // A frame that is morphing while lastRest is still 0 belongs to the opening morph and
      // matches neither branch.
      if (window->morphStep == -1) {
        beforeLastRest = lastRest;
        lastRest = host.NowMicros();
      } else if (lastRest != 0) {
        // The tick came at the first turn of the loop at or after the period.
        started = true;
        EXPECT_LT(beforeLastRest, due) << seconds;
        EXPECT_GE(lastRest, due) << seconds;
        Close(*window);
      }
    });
    // Without this, a run that ended before the next morph would pass, as the bounds are tested
    // inside the observer.
    EXPECT_TRUE(started) << seconds;
  }
}

// What one run of the saver showed: its window's handle, the screen after
// each of its first frames, and its exit code.
struct RunRecord {
  HWND window = 0;
  std::vector<std::vector<uint32_t>> frames;
  int code = -1;
};

// Runs the saver under its own setup, which lasts until this function returns, and records the
// screen at each frame where the saver window exists. The 24th frame posts the close; a script
// that ends the saver sooner leaves fewer frames.
RunRecord RecordRun(const std::string& profile, host::ScreenInfo screen, std::string_view script) {
  SaverSetup setup(profile);
  RunRecord record;
  record.code = RunSaver(
      [&](host::HeadlessHost& host) {
        FractalWindow* window = SaverOnScreen();
        if (window == nullptr) return;
        record.window = window->hwnd;
        record.frames.emplace_back();
        host.ComposeScreen(record.frames.back());
        if (record.frames.size() == 24) Close(*window);
      },
      screen, script);
  return record;
}

// Runs A, B, A in one process and demands that the second A repeat the first in window handle,
// exit code and pixels, so state that B leaves behind, such as a random sequence carried on, shows
// as a difference.
TEST(SaverRun, ARunAfterAnotherIsExactlyLikeTheFirst) {
  const std::string first = Profile({"Timer Interval=1", "MaxPoints=2000", "Morph Steps=5"});
  const host::ScreenInfo vga{640, 480, 1, 1};
  const RunRecord before = RecordRun(first, vga, {});
  ASSERT_EQ(before.frames.size(), 24u);
  ASSERT_EQ(before.code, 0);
  // Another run between, unlike it in every way: its settings, its screen,
  // input that ends it.
  const RunRecord other = RecordRun(
      Profile({"Timer Interval=1", "Random Color=1", "MaxPoints=16383", "Morph Steps=3"}),
      {800, 600, 4, 3}, "wait 300\nmove 40 40\nkey a\nwait 100\n");
  EXPECT_NE(other.frames, before.frames);
  const RunRecord after = RecordRun(first, vga, {});
  EXPECT_EQ(after.window, before.window);
  EXPECT_EQ(after.code, before.code);
  // Has to stop the test on a mismatch, because the loop indexes both vectors with the same i.
  ASSERT_EQ(after.frames.size(), before.frames.size());
  for (size_t i = 0; i < after.frames.size(); ++i)
    EXPECT_TRUE(after.frames[i] == before.frames[i]) << "frame " << i + 1;
}

// QORSCR_HEAP for the life of the object.
struct HeapLimit {
  // The last argument makes setenv replace a value already present. The variable is process-wide,
  // so two lifetimes must not overlap: the first to end would clear the limit of the other.
  explicit HeapLimit(const char* bytes) { setenv("QORSCR_HEAP", bytes, 1); }
  ~HeapLimit() { unsetenv("QORSCR_HEAP"); }
};

// One byte short of the 24000 needed, the run must show a message box in place of the saver. The
// observer reads the box once, and the script's Return answers it.
TEST(SaverRun, TooLittleMemoryShowsTheMessageAndEndsWithExitCodeOne) {
  SaverSetup setup;  // 1000 points: 24000 bytes in all, 4000 in one block
  HeapLimit heap("23999");
  std::string caption;
  std::string text;
  bool hasIcon = false;
  bool onlyOk = false;
  bool cursorShown = false;  // the arrow
  bool saverBuilt = false;
  const int code = RunSaver(
      [&](host::HeadlessHost& host) {
        // Stands before the early return so that frames after the box has been read are still
        // watched for a saver window.
        saverBuilt = saverBuilt || SaverOnScreen() != nullptr;
        HWND box = GetActiveWindow();
        if (box == 0 || !caption.empty()) return;
        char buffer[256] = {};
        GetWindowText(box, buffer, sizeof buffer);
        caption = buffer;
        GetWindowText(GetDlgItem(box, user::kMessageBoxTextId), buffer, sizeof buffer);
        text = buffer;
        hasIcon = GetDlgItem(box, user::kMessageBoxIconId) != 0;
        onlyOk = GetDlgItem(box, IDOK) != 0 && GetDlgItem(box, IDCANCEL) == 0;
        // The host reports an image rather than a handle, so the arrow is recognised by its hot
        // spot and both masks. The null test has to come before the first dereference.
        const host::CursorImage* arrow = user::CursorImageOf(LoadCursor(0, IDC_ARROW));
        const host::CursorImage& shown = host.LastCursorImage();
        cursorShown = host.CursorVisible() && arrow != nullptr && shown.hotX == arrow->hotX &&
                      shown.hotY == arrow->hotY &&
                      std::equal(std::begin(shown.andMask), std::end(shown.andMask),
                                 std::begin(arrow->andMask)) &&
                      std::equal(std::begin(shown.xorMask), std::end(shown.xorMask),
                                 std::begin(arrow->xorMask));
      },
      {640, 480, 1, 1}, "wait 200\nkey Return\nwait 200\n");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(caption, "Qor Screen Saver");
  EXPECT_EQ(text,
            "Sorry, not enough memory available to run screen saver!\r"
            "Decrease the number of points and try again!");
  EXPECT_TRUE(hasIcon);
  EXPECT_TRUE(onlyOk);
  EXPECT_TRUE(cursorShown);
  EXPECT_FALSE(saverBuilt);
}

// Each point count is tried one byte below its need and exactly at it: 16383 * 24 = 393192, so
// 393191 gives exit code 1 and 393192 runs.
TEST(SaverRun, MemoryThresholdsAreTwentyFourBytesAPointAndEqualityRuns) {
  struct Case { const char* points; const char* heap; int exitCode; };
  const Case cases[] = {{"1000", "23999", 1}, {"1000", "24000", 0},
                        {"16383", "393191", 1}, {"16383", "393192", 0}};
  for (const Case& c : cases) {
    SaverSetup setup(Profile({std::string("MaxPoints=") + c.points}));
    HeapLimit heap(c.heap);
    bool saverBuilt = false;
    // Return answers the message box, or wakes the saver.
    const int code = RunSaver(
        [&](host::HeadlessHost&) { saverBuilt = saverBuilt || SaverOnScreen(); },
        {640, 480, 1, 1}, "wait 200\nkey Return\nwait 200\n");
    EXPECT_EQ(code, c.exitCode) << c.points << " points, " << c.heap << " bytes";
    EXPECT_EQ(saverBuilt, c.exitCode == 0) << c.points << " points, " << c.heap << " bytes";
  }
}

}  // namespace
}  // namespace qor::saver
