// SPDX-License-Identifier: MIT
// The arithmetic of monitors, without a display: which list is believed,
// which monitor is the primary, what screen each run gets and where the
// others lie, which monitor a window is on, and the clock of each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/monitors.h"

namespace qor::host {
namespace {

// Takes a corner and a size but stores edges, right and bottom being one past the last pixel:
// M(1280, 0, 1024, 768) becomes the rectangle 1280, 0, 2304, 768. Two monitors side by side
// therefore share an edge value without overlapping.
Monitor M(int x, int y, int w, int h, bool primary = false) {
  return Monitor{PixelRect{x, y, x + w, y + h}, primary};
}

// Puts sizes, positions, order and the primary into one string, so a single comparison checks a
// whole list. The run number is fixed at 0, hence the "/0" in the expected texts; a star marks the
// primary, and each entry ends in a blank, the last one too.
std::string Describe(const MonitorList& list) {
  std::string text;
  for (const Monitor& m : list) {
    text += FormatMonitorRun(MonitorRun{m.area, 0});
    text += m.primary ? "* " : " ";
  }
  return text;
}

// The same for bare areas, which carry no primary mark. An empty list gives an empty string, which
// is how the cases below say that no other monitors remain.
std::string Describe(const std::vector<PixelRect>& areas) {
  std::string text;
  for (const PixelRect& a : areas) text += FormatMonitorRun(MonitorRun{a, 0}) + " ";
  return text;
}

TEST(Monitors, TheBelievedListAndItsPrimary) {
  struct Case {
    const char* what;
    MonitorList randr;
    MonitorList xinerama;
    std::string believed;
  };
  // Xinerama's list is expected to win where it has more heads than RandR's. The fallback primary
  // is the first in list order, not the one at (0, 0), as the second case shows. An empty monitor
  // takes its primary mark with it when dropped, so the 800x600 one inherits it.
  const Case cases[] = {
      {"RandR's monitors, its primary the second",
       {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768, true)},
       {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768)},
       "1280x1024+0+0/0 1024x768+1280+0/0* "},
      {"no primary named: the first",
       {M(1920, 0, 1280, 1024), M(0, 0, 1920, 1080)},
       {},
       "1280x1024+1920+0/0* 1920x1080+0+0/0 "},
      {"RandR at the whole root, Xinerama with two heads",
       {M(0, 0, 2304, 1024, true)},
       {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768)},
       "1280x1024+0+0/0* 1024x768+1280+0/0 "},
      {"RandR at the first head only, as Xephyr has it",
       {M(0, 0, 1280, 1024)},
       {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768)},
       "1280x1024+0+0/0* 1024x768+1280+0/0 "},
      {"one monitor either way", {M(0, 0, 1920, 1080)}, {M(0, 0, 1920, 1080)},
       "1920x1080+0+0/0* "},
      {"empty monitors dropped",
       {M(0, 0, 0, 0, true), M(0, 0, 800, 600)},
       {},
       "800x600+0+0/0* "},
      {"neither: the root", {}, {}, "2304x1024+0+0/0* "},
  };
  for (const Case& c : cases) {
    // The root size passed here shows up in the result only in the last case, where both lists are
    // empty.
    EXPECT_EQ(Describe(BelieveMonitors(c.randr, c.xinerama, 2304, 1024)), c.believed) << c.what;
  }
}

TEST(Monitors, EachRunsScreenAndTheOthers) {
  struct Case {
    const char* what;
    MonitorList monitors;
    bool onePicture;
    std::string screen;
    std::string others;
  };
  // The others keep their display coordinates and are not shifted to the primary's corner. For one
  // picture the box runs from the smallest left and top (-1024, -300) to the largest right and
  // bottom (1920 + 1080 = 3000, -300 + 1920 = 1620), which makes 4024x1920.
  const Case cases[] = {
      {"two heads of different sizes",
       {M(0, 0, 1280, 1024, true), M(1280, 0, 1024, 768)},
       false, "1280x1024+0+0/0", "1024x768+1280+0/0 "},
      {"the primary on the right",
       {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768, true)},
       false, "1024x768+1280+0/0", "1280x1024+0+0/0 "},
      {"a monitor left of the primary, as Windows places it",
       {M(0, 0, 1920, 1080, true), M(-1024, 200, 1024, 768), M(1920, -300, 1080, 1920)},
       false, "1920x1080+0+0/0", "1024x768-1024+200/0 1080x1920+1920-300/0 "},
      {"one picture: the box around all",
       {M(0, 0, 1920, 1080, true), M(-1024, 200, 1024, 768), M(1920, -300, 1080, 1920)},
       true, "4024x1920-1024-300/0", ""},
      {"one monitor", {M(0, 0, 640, 480, true)}, false, "640x480+0+0/0", ""},
  };
  for (const Case& c : cases) {
    const MonitorPlan plan = PlanMonitors(c.monitors, c.onePicture);
    EXPECT_EQ(FormatMonitorRun(MonitorRun{plan.screen, 0}), c.screen) << c.what;
    EXPECT_EQ(Describe(plan.others), c.others) << c.what;
  }
}

TEST(Monitors, TheMonitorsAWindowCoversInItsCoordinates) {
  // The primary is the second in the list, so a result that starred the first by default would
  // fail wherever the window reaches both. In the last check below the window spans x 1180 to
  // 1380: 100 columns fall on each side of 1280, and the second part starts at 1280 - 1180 = 100.
  const MonitorList display = {M(0, 0, 1280, 1024), M(1280, 0, 1024, 768, true)};
  // The root: both, as they are.
  EXPECT_EQ(Describe(MonitorsInWindow(display, PixelRect{0, 0, 2304, 1024})),
            "1280x1024+0+0/0 1024x768+1280+0/0* ");
  // A daemon's window on the second monitor: that one alone, at (0, 0).
  EXPECT_EQ(Describe(MonitorsInWindow(display, PixelRect{1280, 0, 2304, 768})),
            "1024x768+0+0/0* ");
  // A preview inside the first: its own part of it, and the primary now.
  EXPECT_EQ(Describe(MonitorsInWindow(display, PixelRect{100, 50, 420, 290})),
            "320x240+0+0/0* ");
  // Across the seam: the part on each.
  EXPECT_EQ(Describe(MonitorsInWindow(display, PixelRect{1180, 100, 1380, 200})),
            "100x100+0+0/0 100x100+100+0/0* ");
}

TEST(Monitors, AWindowIsOnTheMonitorItOverlapsMostElseTheNearest) {
  const MonitorList display = {M(0, 0, 1280, 1024, true), M(1280, 0, 1024, 768),
                               M(-800, 0, 800, 600)};
  struct Case {
    PixelRect window;
    size_t monitor;
  };
  // The number is an index into the list above. In the tie, 100 columns by 200 rows lie on each
  // side of x = 1280, and the lower index wins. The window at (1400, 800) is 32 pixels below the
  // second monitor but 120 right of the first, so the second is nearer.
  const Case cases[] = {
      {{100, 100, 400, 300}, 0},        // inside the first
      {{1200, 100, 1500, 300}, 1},      // more of it on the second
      {{1180, 100, 1380, 300}, 0},      // equal parts: the first of them
      {{-100, 0, 50, 100}, 2},          // more on the left one
      {{1400, 800, 1500, 900}, 1},      // below the second, on no monitor
      {{-700, 700, -600, 800}, 2},      // below the left one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonitorOfRect(display, c.window), c.monitor)
        << FormatMonitorRun(MonitorRun{c.window, 0});
  }
}

TEST(Monitors, WhatARunIsToldReadsBackAndBadTextIsRefused) {
  // The sign of an offset is also its separator, so a negative left follows the height with no
  // plus. Reading back must rebuild the far edges: -1024 + 1024 = 0 and 200 + 768 = 968.
  const MonitorRun run{PixelRect{-1024, 200, 0, 968}, 3};
  EXPECT_EQ(FormatMonitorRun(run), "1024x768-1024+200/3");
  const auto read = ParseMonitorRun("1024x768-1024+200/3");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->area.left, -1024);
  EXPECT_EQ(read->area.top, 200);
  EXPECT_EQ(read->area.right, 0);
  EXPECT_EQ(read->area.bottom, 968);
  EXPECT_EQ(read->number, 3u);
  // Missing parts, a zero width, trailing text, a wrong separator and an oversized width must each
  // refuse the whole text, not give a partly filled run.
  for (const char* bad : {"", "1024x768", "1024x768+0+0", "0x768+0+0/1", "1024x768+0+0/1x",
                          "1024*768+0+0/1", "99999999x768+0+0/1", "1024x768+0/1"}) {
    EXPECT_FALSE(ParseMonitorRun(bad)) << bad;
  }
}

TEST(Monitors, EachRunReadsTheClockItsNumberOfHundredthsLater) {
  struct Case {
    TimeOfDay clock;
    unsigned number;
    TimeOfDay read;
  };
  // Hundredths do not wrap at 100: 99 + 2 stays 101. They wrap at 256, so 250 + 10 = 260 leaves 4
  // and adds one second.
  const Case cases[] = {
      {{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
      {{1, 2, 3, 4}, 1, {1, 2, 3, 5}},
      {{23, 59, 59, 99}, 2, {23, 59, 59, 101}},
      // Past a byte the hundredths carry into the seconds, as the seed does.
      {{12, 30, 10, 250}, 10, {12, 30, 11, 4}},
  };
  for (const Case& c : cases) {
    const TimeOfDay t = MonitorTimeOfDay(c.clock, c.number);
    EXPECT_EQ(t.hours, c.read.hours);
    EXPECT_EQ(t.minutes, c.read.minutes);
    EXPECT_EQ(t.seconds, c.read.seconds);
    EXPECT_EQ(t.hundredths, c.read.hundredths);
  }
  // Each run number adds 65536 to the seed: 3 + 65536 = 65539. The sum is kept to 32 bits, so the
  // last case wraps round to 0.
  EXPECT_EQ(MonitorSeed(3, 0), 3u);
  EXPECT_EQ(MonitorSeed(3, 1), 65539u);
  EXPECT_EQ(MonitorSeed(0xFFFF0000u, 1), 0u);
}

// The option counts at any place in the list, with one dash or two, and must match in full. It
// also wins over an environment value of "0"; without it, a null, empty or "0" value means no.
TEST(Monitors, OnePictureIsAskedForByOptionOrEnvironment) {
  EXPECT_FALSE(OnePictureRequested({}, nullptr));
  EXPECT_FALSE(OnePictureRequested({"/s"}, "0"));
  EXPECT_FALSE(OnePictureRequested({"/s"}, ""));
  EXPECT_TRUE(OnePictureRequested({"/s"}, "1"));
  EXPECT_TRUE(OnePictureRequested({"-one-picture"}, nullptr));
  EXPECT_TRUE(OnePictureRequested({"-root", "--one-picture"}, "0"));
  EXPECT_FALSE(OnePictureRequested({"-one-pictures"}, nullptr));
}

}  // namespace
}  // namespace qor::host
