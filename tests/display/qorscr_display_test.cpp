// SPDX-License-Identifier: MIT
// The real saver under Xvfb: started as a user or a screen-saver daemon
// would start it, driven with xdotool, checked with xwd screenshots.
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <string>

#include "tests/display/qorscr_fixture.h"
#include "tests/support/keyboard_probe.h"

namespace qor::testing {
namespace {

TEST_F(QorscrDisplayTest, CoversTheScreenHoldsTheKeyboardAndEndsOnAKey) {
  ASSERT_FALSE(EdgesAreBlack(Shot()));
  StartSaver();
  WaitForSaverWindow();
  ASSERT_TRUE(WaitFor([&] { return EdgesAreBlack(Shot()); }, kPatience));
  // The grab follows the map at once; no other client gets the keyboard.
  EXPECT_TRUE(WaitFor(
      [&] { return ProbeKeyboardGrab(viewer_) == AlreadyGrabbed; }, kPatience));
  ASSERT_EQ(Xdotool("key a"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(saver_.Errors(), "");
}

TEST_F(QorscrDisplayTest, FirstSmallMoveIsIgnoredTheSecondEndsIt) {
  StartSaver();
  WaitForSaverWindow();
  ASSERT_EQ(Xdotool("mousemove_relative 1 0"), 0);
  // A move that must not end the saver cannot be waited for; give the
  // saver half a second to end wrongly, checking all the while.
  EXPECT_FALSE(WaitFor([&] { return !saver_.Running(); }, 0.5));
  ASSERT_EQ(Xdotool("mousemove_relative 1 0"), 0);
  ExpectExitCode(0);
}

TEST_F(QorscrDisplayTest, WindowIdDrawsIntoThatWindowAndEndsWithIt) {
  const Window lent = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 50, 60, 320, 240,
                                          0, 0, 0xFFFFFF);
  XMapWindow(viewer_, lent);
  XSync(viewer_, False);
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(lent));
  ASSERT_TRUE(WaitFor([&] { return Shot().At(50, 60) == 0xFFFFFF; }, kPatience));

  StartSaver({"-window-id", id});
  // The white window turns the saver's black, corner to corner; the screen
  // around it is untouched and the saver has no window of its own.
  ASSERT_TRUE(WaitFor(
      [&] {
        const Screenshot shot = Shot();
        return shot.At(50, 60) == 0 && shot.At(369, 299) == 0;
      },
      kPatience))
      << saver_.Errors();
  EXPECT_FALSE(SaverWindowShown());
  EXPECT_NE(Shot().At(49, 59), 0u);

  XDestroyWindow(viewer_, lent);
  XSync(viewer_, False);
  ExpectExitCode(0);
}

// The saver ends through its loop, then by the signal itself: a daemon
// reads an exit code after its SIGTERM, even 0, as an abnormal end.
TEST_F(QorscrDisplayTest, RootModeEndsOnSigtermByThatSignal) {
  StartSaver({"-root"});
  ASSERT_TRUE(WaitFor([&] { return EdgesAreBlack(Shot()) || !saver_.Running(); }, kPatience));
  ASSERT_TRUE(saver_.Running()) << saver_.Errors();
  saver_.Kill(SIGTERM);
  ExpectExitCode(128 + SIGTERM);
  EXPECT_EQ(saver_.Errors(), "");
}

// A daemon may stop the saver at any moment of its start-up, even one that
// inherited SIGTERM blocked (a signal sent that early is held, not lost):
// each time it ends by that signal, as a daemon expects. The moments spread
// from before the program's first line to its loop.
TEST_F(QorscrDisplayTest, SigtermAtAnyMomentOfStartUpEndsIt) {
  for (const long micros : {0L, 500L, 2000L, 5000L, 10000L, 20000L, 40000L, 80000L, 160000L,
                            320000L, 640000L}) {
    SCOPED_TRACE(std::to_string(micros) + " us after the start");
    StartSaver({"-root"}, {SIGTERM});
    timespec moment{0, micros * 1000};
    nanosleep(&moment, nullptr);
    saver_.Kill(SIGTERM);
    ExpectExitCode(128 + SIGTERM);
  }
}

// A display that no longer answers holds every round trip to it, the ones
// of an orderly end included: the saver still ends, a little later.
TEST_F(QorscrDisplayTest, SigtermEndsTheSaverWhenTheDisplayStopsAnswering) {
  StartSaver();
  WaitForSaverWindow();
  ASSERT_EQ(kill(server_.Pid(), SIGSTOP), 0);
  saver_.Kill(SIGTERM);
  int code = -1;
  const bool ended = saver_.WaitForExit(kPatience, code);
  kill(server_.Pid(), SIGCONT);
  ASSERT_TRUE(ended) << "the saver did not end";
  // On a heavily loaded machine the stopped server has, a few times in a
  // full CI run, dropped the connection instead (seen only there, never
  // alone); the saver then ends through its connection-lost report, which
  // is an end as well. What must never happen is a saver that hangs.
  if (saver_.Errors() == "qorscr: lost the connection to the X display\n") {
    EXPECT_EQ(code, 1);
    return;
  }
  EXPECT_EQ(code, 128 + SIGTERM);
  EXPECT_EQ(saver_.Errors(), "qorscr: still running 3 s after SIGTERM; ending now\n");
}

TEST_F(QorscrDisplayTest, SetupDialogIsAWindowOfItsOwnMovedByItsCaption) {
  StartSaver({"/c"});
  XWindowAttributes setup{};
  ASSERT_TRUE(WaitFor([&] { return TopLevelShown(viewer_, "Qor Setup", setup); },
                      kPatience))
      << saver_.Errors();
  EXPECT_FALSE(setup.override_redirect);  // a managed window, without decorations
  const int x = setup.x;
  const int y = setup.y;
  // Dragged by its caption 100 pixels right and down.
  ASSERT_EQ(Xdotool("mousemove " + std::to_string(x + 100) + " " + std::to_string(y + 12) +
                    " mousedown 1 mousemove " + std::to_string(x + 150) + " " +
                    std::to_string(y + 50) + " mousemove " + std::to_string(x + 200) + " " +
                    std::to_string(y + 112) + " mouseup 1"),
            0);
  EXPECT_TRUE(WaitFor(
      [&] {
        return TopLevelShown(viewer_, "Qor Setup", setup) && setup.x == x + 100 &&
               setup.y == y + 100;
      },
      kPatience))
      << "at " << setup.x << "," << setup.y;
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
}

TEST_F(QorscrDisplayTest, AfterTheFirstMorphOnlyTheDrawingColourIsLit) {
  StartSaver();
  WaitForSaverWindow();
  ExpectFirstPictureLit();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
}

}  // namespace
}  // namespace qor::testing
