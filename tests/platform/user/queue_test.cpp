// SPDX-License-Identifier: MIT
// The order of the queue and the yield of an empty one.
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using QueueTest = LayerTest;

TEST_F(QueueTest, PostedThenInputThenPaintThenTimerThenFrame) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  ASSERT_NE(w, 0);
  SetTimer(w, 7, 0, nullptr);  // due after 1 ms: on the first frame
  MSG m;
  // The window is new: its paint is pending. Nothing else yet.
  PostMessage(w, WM_USER + 1, 0, 0);
  qor::host::InputEvent move;
  move.kind = qor::host::EventKind::kPointerMove;
  move.x = 10;
  move.y = 20;
  host->PushEvent(move);

  std::vector<UINT> order;
  const uint64_t start = host->NowMicros();
  while (order.size() < 4) {
    if (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
      order.push_back(m.message);
      DispatchMessage(&m);
    } else {
      order.push_back(0);  // a frame
    }
  }
  // Posted, input, paint, then a frame (the timer is not due before it),
  // then the timer.
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_MOUSEMOVE, WM_PAINT, 0}));
  EXPECT_EQ(host->NowMicros() - start, 16666u);
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 7);
  EXPECT_EQ(m.hwnd, w);
}

TEST_F(QueueTest, EmptyPeekIsExactlyOneFrame) {
  MSG m;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(host->Frames(), static_cast<uint64_t>(i));
  }
  EXPECT_EQ(host->NowMicros(), 50000u);
  // PM_NOYIELD looks without yielding.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(host->Frames(), 3u);
}

// A headless screen that writes down the deadline of every wait.
class DeadlineHost : public qor::host::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void WaitUntil(uint64_t deadlineMicros) override {
    deadlines.push_back(deadlineMicros);
    HeadlessHost::WaitUntil(deadlineMicros);
  }
  std::vector<uint64_t> deadlines;
};

TEST_F(QueueTest, TheYieldWaitsForTheNextTimerAndLeavesTheFrameToTheHost) {
  auto made = std::make_unique<DeadlineHost>(qor::host::ScreenInfo{640, 480, 1, 1});
  DeadlineHost* screen = made.get();
  qor::host::InstallHost(std::move(made));
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  MSG m;
  // No timer: nothing but the host's next frame ends the wait.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  SetTimer(w, 1, 1000, nullptr);
  const uint64_t due = screen->NowMicros() + 1000000;
  while (screen->NowMicros() < due) EXPECT_FALSE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
  // Due now but held back by the filter: the frame again, not a spin.
  EXPECT_FALSE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
  std::vector<uint64_t> want{UINT64_MAX};
  want.insert(want.end(), screen->deadlines.size() - 2, due);
  want.push_back(UINT64_MAX);
  EXPECT_EQ(screen->deadlines, want);
  EXPECT_EQ(screen->deadlines.size(), 62u);
}

// A headless screen that writes down how the layer waits: for a frame, or
// at rest until a deadline.
class RestHost : public qor::host::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void WaitUntil(uint64_t deadlineMicros) override {
    waits.push_back("frame");
    HeadlessHost::WaitUntil(deadlineMicros);
  }
  void WaitAtRest(uint64_t deadlineMicros) override {
    waits.push_back("rest until " + std::to_string(deadlineMicros));
    HeadlessHost::WaitUntil(deadlineMicros);
  }
  std::vector<std::string> waits;
};

// When an idle step drew nothing and nothing is queued, the next empty turn
// waits at rest, until the next timer or input, not for a frame; the first
// empty turn after a message, a turn after drawing and a turn that left
// messages behind a filter wait for a frame as before.
TEST_F(QueueTest, AnIdleStepThatDrewNothingWaitsAtRestUntilTheTimer) {
  auto made = std::make_unique<RestHost>(qor::host::ScreenInfo{640, 480, 1, 1});
  RestHost* screen = made.get();
  qor::host::InstallHost(std::move(made));
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  Drain();
  SetTimer(w, 1, 1000, nullptr);
  const std::string rest = "rest until " + std::to_string(screen->NowMicros() + 1000000);
  struct Step {
    const char* what;
    std::function<void()> before;
    HWND filter;
    UINT message;  // 0: none, the turn waits
    std::vector<std::string> waits;
  };
  const Step steps[] = {
      {"a message", [&] { PostMessage(w, WM_USER, 0, 0); }, 0, WM_USER, {}},
      {"the first empty turn after it", [] {}, 0, 0, {"frame"}},
      {"an idle step that drew nothing", [] {}, 0, 0, {rest}},
      {"and another", [] {}, 0, 0, {rest}},
      {"an idle step that draws",
       [&] {
         HDC dc = GetDC(w);
         SetPixel(dc, 1, 1, RGB(255, 0, 0));
         ReleaseDC(w, dc);
       },
       0, 0, {"frame"}},
      {"then nothing again", [] {}, 0, 0, {rest}},
      {"a message posted in the idle step", [&] { PostMessage(w, WM_USER, 0, 0); }, 0, WM_USER,
       {}},
      {"the empty turn after it", [] {}, 0, 0, {"frame"}},
      {"a message left behind a filter", [&] { PostMessage(w, WM_USER, 0, 0); }, other, 0,
       {"frame"}},
      {"and left there again", [] {}, other, 0, {"frame"}},
      {"taken", [] {}, 0, WM_USER, {}},
      {"input during the rest",
       [&] {
         qor::host::InputEvent key;
         key.kind = qor::host::EventKind::kKeyDown;
         key.virtualKey = 'A';
         screen->PushEvent(key);
       },
       0, WM_KEYDOWN, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    screen->waits.clear();
    step.before();
    MSG m{};
    EXPECT_EQ(PeekMessage(&m, step.filter, 0, 0, PM_REMOVE), step.message != 0 ? TRUE : FALSE);
    EXPECT_EQ(m.message, step.message);
    EXPECT_EQ(screen->waits, step.waits);
  }
  // Resting turns until the timer comes due, then the tick.
  MSG m{};
  int turns = 0;
  while (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) ++turns;
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_GT(turns, 0);
}

TEST_F(QueueTest, NoRemoveLeavesFilterSkipsQuitComesLast) {
  HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  PostQuitMessage(5);
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER, 2, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(m.wParam, 1);
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.wParam, 2);
  ASSERT_TRUE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.wParam, 1);
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 5);
}

TEST_F(QueueTest, SendCallsAtOncePostWaitsForDispatch) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  Log().clear();
  EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 0);
  ASSERT_EQ(Log().size(), 1u);
  PostMessage(w, WM_USER, 3, 4);
  EXPECT_EQ(Log().size(), 1u);
  Drain();
  EXPECT_EQ(Log().back(), (Heard{w, WM_USER, 3, 4}));
  // A window that is gone takes nothing.
  DestroyWindow(w);
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
}

}  // namespace
}  // namespace qor::testing
