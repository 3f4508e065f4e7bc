// SPDX-License-Identifier: MIT
// Timers on the virtual clock: due times, coalescing, the 32-bit period.
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using TimerTest = LayerTest;

// Runs the loop until a WM_TIMER comes; returns the clock then.
uint64_t NextTick(qor::host::HeadlessHost* host, UINT* id = nullptr) {
  MSG m;
  for (;;) {
    if (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      if (m.message == WM_TIMER) {
        if (id) *id = m.wParam;
        return host->NowMicros();
      }
      DispatchMessage(&m);
    }
  }
}

TEST_F(TimerTest, TicksFallOnTheFirstFrameAtOrAfterTheDueTime) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(w, 1, 100, nullptr), 1);
  // 100 ms is exactly six frames; the next tick is 100 ms after the first
  // one was taken.
  EXPECT_EQ(NextTick(host), 100000u);
  EXPECT_EQ(NextTick(host), 200000u);
  ASSERT_EQ(SetTimer(w, 1, 25, nullptr), 1);  // replaces: 25 ms from now
  EXPECT_EQ(NextTick(host), 233333u);
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(TimerTest, ManyDuePeriodsGiveOneTick) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 3, 1, nullptr);
  for (int i = 0; i < 10; ++i) host->WaitUntil(0);  // time passes, nobody looks
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
}

TEST_F(TimerTest, PeriodAboveSixteenBitsIsKept) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 1, 600000, nullptr);  // ten minutes: no 16-bit value holds it
  for (int i = 0; i < 35999; ++i) host->WaitUntil(0);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  host->WaitUntil(0);  // frame 36000: 600 s
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_TIMER);
}

TEST_F(TimerTest, TimersGoWithTheirWindow) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 9, 1, nullptr);
  UINT thread = SetTimer(0, 0, 1, nullptr);
  EXPECT_NE(thread, 0);
  DestroyWindow(w);
  UINT id = 0;
  NextTick(host, &id);
  EXPECT_EQ(id, thread);
}

}  // namespace
}  // namespace qor::testing
