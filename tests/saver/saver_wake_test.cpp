// SPDX-License-Identifier: MIT
// The saver window on the headless screen: what wakes it, what does not, and
// how the program ends.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/windows.h"
#include "tests/saver/saver_harness.h"

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

// Exit code 0: the saver woke and ended; 3: the script ran out while the
// saver still ran. The pointer starts at the screen centre (320, 240).
TEST(SaverWake, ScriptedInput) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"wait 200\n", 3},
      {"move 320 240\nwait 100\nmove 320 240\nwait 100\n", 3},  // the start position
      {"move 10 10\nwait 200\n", 3},                           // first move: ignored
      {"move 10 10\nmove 11 11\nwait 200\n", 0},               // second move wakes
      {"move 10 10\nmove 320 240\nwait 200\n", 3},             // back to the start: no move
      {"move 10 10\nmove 320 240\nmove 10 10\nwait 200\n", 0},
      {"key A\nwait 200\n", 0},
      {"key Alt+X\nwait 200\n", 0},
      {"key Escape\nwait 200\n", 0},
      {"click left\nwait 200\n", 0},
      {"click right\nwait 200\n", 0},
      {"click middle\nwait 200\n", 0},
      {"move 10 10\nclick left\nwait 200\n", 0},
      // Another program takes the activation.
      {"keyboard away\nwait 200\n", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunSaver(c.script), c.exitCode) << c.script;
  }
}

// Sends `message` to the saver window and tells whether it woke: a wake-up
// without protection posts WM_CLOSE, which is taken off the queue here.
bool Wakes(ProbeWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
  SendMessage(window.hwnd, message, wParam, lParam);
  MSG msg{};
  const bool woke = PeekMessage(&msg, window.hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
  if (woke) ShowCursor(FALSE);  // undo the wake-up's ShowCursor
  return woke;
}

TEST(SaverWake, WhichMessagesWake) {
  struct Case {
    UINT message;
    WPARAM wParam;
    bool wakes;
  };
  const Case cases[] = {
      {WM_KEYDOWN, 'A', true},         {WM_SYSKEYDOWN, 'X', true},    {WM_LBUTTONDOWN, 0, true},
      {WM_RBUTTONDOWN, 0, true},       {WM_MBUTTONDOWN, 0, true},     {WM_KEYUP, 'A', false},
      {WM_SYSKEYUP, 'X', false},       {WM_CHAR, 'a', false},         {WM_SYSCHAR, 'x', false},
      {WM_LBUTTONUP, 0, false},        {WM_RBUTTONUP, 0, false},      {WM_MBUTTONUP, 0, false},
      {WM_LBUTTONDBLCLK, 0, false},    {WM_ACTIVATE, 0, false},       {WM_ACTIVATE, 1, false},
      {WM_ACTIVATEAPP, 1, false},      {WM_ACTIVATEAPP, 0, true},     {WM_TIMER, 1, false},
      {WM_USER, 0, false},
  };
  int checked = 0;
  UseProbe probe([&](ProbeWindow& window, int step) {
    if (step != 1) return;
    for (const Case& c : cases) {
      SCOPED_TRACE("message " + std::to_string(c.message) + " wParam " + std::to_string(c.wParam));
      const bool ignoreBefore = window.ignoreNextMove;
      EXPECT_EQ(Wakes(window, c.message, c.wParam, 0), c.wakes);
      EXPECT_EQ(window.ignoreNextMove, ignoreBefore);
      ++checked;
    }
    PostMessage(window.hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunSaver(kTwoSeconds), 0);
  EXPECT_EQ(checked, static_cast<int>(std::size(cases)));
}

TEST(SaverWake, MovesAreComparedWithTheStartPosition) {
  std::string seen;
  UseProbe probe([&](ProbeWindow& window, int step) {
    if (step != 1) return;
    const POINT start = window.startCursorPos;
    const LPARAM atStart = MAKELPARAM(static_cast<WORD>(start.x), static_cast<WORD>(start.y));
    // Each move: woke?, then ignoreNextMove afterwards.
    for (LPARAM position : {atStart, MAKELPARAM(10, 10), atStart, MAKELPARAM(10, 10)}) {
      seen += Wakes(window, WM_MOUSEMOVE, 0, position) ? 'W' : '-';
      seen += window.ignoreNextMove ? 'i' : '.';
    }
    PostMessage(window.hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunSaver(kTwoSeconds), 0);
  EXPECT_EQ(seen, "-i-.-.W.");
}

TEST(SaverWake, ScreenSaveCommandIsAnsweredWithOneAndGoesNoFurther) {
  std::string results;
  int defaultedBefore = -1;
  UseProbe probe([&](ProbeWindow& window, int step) {
    if (step != 1) return;
    defaultedBefore = ProbeWindow::log.sysCommandsDefaulted;
    for (WPARAM low = 0; low < 16; ++low) {
      results += std::to_string(SendMessage(window.hwnd, WM_SYSCOMMAND, SC_SCREENSAVE | low, 0));
    }
    PostMessage(window.hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunSaver(kTwoSeconds), 0);
  EXPECT_EQ(results, "1111111111111111");
  EXPECT_EQ(ProbeWindow::log.sysCommandsDefaulted, defaultedBefore);
}

TEST(SaverWake, OtherSystemCommandsGetTheDefaultAndDoNotWake) {
  bool woke = true;
  UseProbe probe([&](ProbeWindow& window, int step) {
    if (step != 1) return;
    woke = Wakes(window, WM_SYSCOMMAND, SC_TASKLIST, 0);
    PostMessage(window.hwnd, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(RunSaver(kTwoSeconds), 0);
  EXPECT_FALSE(woke);
  EXPECT_EQ(ProbeWindow::log.sysCommandsDefaulted, 1);
}

TEST(SaverWake, OneWakeUpEndsTheProgramWithTheCursorCountBack) {
  UseProbe probe(nullptr);
  EXPECT_EQ(RunSaver("wait 100\nkey space\nwait 2000\nmove 320 240\n"), 0);
  EXPECT_TRUE(ProbeWindow::log.disposed);
  EXPECT_EQ(ProbeWindow::log.cursorCountBuilt, -1);
  EXPECT_EQ(ProbeWindow::log.cursorCountDisposed, 0);
}

TEST(SaverWake, ProtectedSaverAsksAndEndsOnTheRightPassword) {
  // Protected, with the empty stored password: the key brings the prompt,
  // whose empty entry is the right one.
  UseProbe probe([](ProbeWindow& window, int step) {
    if (step == 1) window.pwProtected = true;
  });
  EXPECT_EQ(RunSaver("wait 100\nkey A\nwait 2000\nmove 320 240\n"), 3);
  EXPECT_EQ(RunSaver("wait 100\nkey A\nwait 100\nkey Return\nwait 2000\nmove 320 240\n"), 0);
  EXPECT_EQ(ProbeWindow::log.cursorCountDisposed, 0);
}

}  // namespace
}  // namespace qor::saver
