// SPDX-License-Identifier: MIT
// Input routing: the pointer to the window under it, keys to the focus,
// Alt chords as system keys, characters from TranslateMessage.
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using qor::host::EventKind;
using qor::host::InputEvent;

// Push queues host events and Drain runs the message loop that turns them into window messages.
// The recording window procedure writes those down, and InputHeard picks the input ones out of the
// log. The tests clear the log after a first Drain, so that creation, focus and paint messages do
// not count.
class InputTest : public LayerTest {
 protected:
  // The defaults describe a left button without modifiers, so a caller names only what differs.
  // Nothing is dispatched here: the event waits in the host until the layer reads it.
  void Push(EventKind kind, int x, int y, uint16_t vk = 0, uint8_t ch = 0, uint8_t mods = 0,
            qor::host::MouseButton button = qor::host::MouseButton::kLeft) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.virtualKey = vk;
    e.character = ch;
    e.modifiers = mods;
    e.button = button;
    // One scan code for every key, so the expected key lParams can all be built from 0x1E.
    e.scanCode = 0x1E;
    host->PushEvent(e);
  }
  // The input and character messages heard, without the rest.
  std::vector<Heard> InputHeard() {
    // Both ranges include their ends. WM_CHAR and the WM_SYS key messages lie within the key
    // range, while WM_SETCURSOR and WM_PAINT fall outside both and are dropped.
    std::vector<Heard> out;
    for (const Heard& h : Log()) {
      if ((h.message >= WM_KEYFIRST && h.message <= WM_KEYLAST) ||
          (h.message >= WM_MOUSEFIRST && h.message <= WM_MOUSELAST)) {
        out.push_back(h);
      }
    }
    return out;
  }
};

// The child's client origin on the screen is 100 + 10 = 110 both ways, so a press at (115, 125)
// reaches it as (5, 15). The second move misses the child and lands in front at (150 - 100, 160 -
// 100).
TEST_F(InputTest, PointerGoesToTheWindowUnderItInClientCoordinates) {
  HWND back = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND front = MakeWindow(WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, front);
  Drain();
  Log().clear();
  Push(EventKind::kPointerMove, 50, 60);
  Push(EventKind::kPointerMove, 150, 160);
  Push(EventKind::kButtonDown, 115, 125, 0, 0, qor::host::kModShift);
  // The left button has not been released, so the right button's release still carries MK_LBUTTON.
  // MK_SHIFT is gone because this event has no modifiers.
  Push(EventKind::kButtonUp, 115, 125, 0, 0, 0, qor::host::MouseButton::kRight);
  Drain();
  std::vector<Heard> expected{
      {back, WM_MOUSEMOVE, 0, MAKELPARAM(50, 60)},
      {front, WM_MOUSEMOVE, 0, MAKELPARAM(50, 60)},
      {child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 15)},
      {child, WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(5, 15)},
  };
  EXPECT_EQ(InputHeard(), expected);
  // The pointer moves set the class cursor through WM_SETCURSOR first.
  EXPECT_EQ(MessagesOf(back, {WM_SETCURSOR, WM_MOUSEMOVE}),
            (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
}

// A press over a disabled top-level window is lost, but one over a disabled child goes to its
// enabled parent, in the parent's coordinates: 210 - 200 = 10. That leaves three messages from the
// four events.
TEST_F(InputTest, DisabledWindowsAndOwnersOfModalWindowsGetNoInput) {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  HWND dialog = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 200, 100, 100, owner);
  HWND button = MakeWindow(WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 50, dialog);
  EnableWindow(owner, FALSE);
  Drain();
  Log().clear();
  Push(EventKind::kButtonDown, 10, 10);  // over the disabled owner
  Push(EventKind::kButtonUp, 10, 10);
  Push(EventKind::kKeyDown, 0, 0, 'A', 'a');  // the focus is the dialog's
  Push(EventKind::kButtonDown, 210, 210);     // over the disabled button
  Drain();
  std::vector<Heard> heard = InputHeard();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].hwnd, dialog);
  EXPECT_EQ(heard[0].message, WM_KEYDOWN);
  // TranslateMessage hands the key message's lParam on to the character message.
  EXPECT_EQ(heard[1], (Heard{dialog, WM_CHAR, 'a', heard[0].lParam}));
  EXPECT_EQ(heard[2], (Heard{dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)}));
  (void)button;
}

TEST_F(InputTest, KeysGoToTheFocusAltChordsAreSystemKeys) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, w);
  SetFocus(edit);
  Drain();
  Log().clear();
  Push(EventKind::kKeyDown, 0, 0, 'Q', 'q');
  Push(EventKind::kKeyUp, 0, 0, 'Q');
  Push(EventKind::kKeyDown, 0, 0, VK_MENU, 0, qor::host::kModAlt);
  Push(EventKind::kKeyDown, 0, 0, 'X', 'x', qor::host::kModAlt);
  Push(EventKind::kKeyUp, 0, 0, 'X', 0, qor::host::kModAlt);
  Push(EventKind::kKeyUp, 0, 0, VK_MENU, 0, 0);
  Push(EventKind::kKeyDown, 0, 0, VK_F10);
  Drain();
  // The low word is the repeat count, 1, and the high word starts with the scan code.
  const LPARAM down = MAKELPARAM(1, 0x1E);
  // A release also sets bit 30, the key was down before, and bit 31, the key is going up.
  const LPARAM up = down | static_cast<LPARAM>(0xC0000000u);
  // Bit 29 says that Alt is held. The release of Alt itself arrives without modifiers, so it is a
  // WM_SYSKEYUP with this bit clear. F10 is a system key even without Alt, and has the bit clear
  // too.
  const LPARAM alt = 1 << 29;
  std::vector<Heard> expected{
      {edit, WM_KEYDOWN, 'Q', down},
      {edit, WM_CHAR, 'q', down},
      {edit, WM_KEYUP, 'Q', up},
      {edit, WM_SYSKEYDOWN, VK_MENU, down | alt},
      {edit, WM_SYSKEYDOWN, 'X', down | alt},
      {edit, WM_SYSCHAR, 'x', down | alt},
      {edit, WM_SYSKEYUP, 'X', up | alt},
      {edit, WM_SYSKEYUP, VK_MENU, up},
      {edit, WM_SYSKEYDOWN, VK_F10, down},
  };
  EXPECT_EQ(InputHeard(), expected);
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
  // F10 was pressed but never released, so its down bit remains.
  EXPECT_NE(GetKeyState(VK_F10) & 0x8000, 0);
}

// The toggle bit flips on the press and not on the release: 0x8001 down, 1 up, then 0x8000 down
// and 0 up. Each event is drained before its state is read, because GetKeyState follows the key
// messages taken from the queue.
TEST_F(InputTest, KeyStateHasTheDownBitHighAndTheToggleBitLow) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  SetFocus(w);
  Drain();
  std::vector<int16_t> states;
  for (int press = 0; press < 2; ++press) {
    Push(EventKind::kKeyDown, 0, 0, VK_CAPITAL);
    Drain();
    states.push_back(GetKeyState(VK_CAPITAL));
    Push(EventKind::kKeyUp, 0, 0, VK_CAPITAL);
    Drain();
    states.push_back(GetKeyState(VK_CAPITAL));
  }
  EXPECT_EQ(states, (std::vector<int16_t>{static_cast<int16_t>(0x8001), 1,
                                          static_cast<int16_t>(0x8000), 0}));
}

// The point (250, 260) lies outside a and over b, yet a hears it in its own client coordinates,
// which may exceed its size. After the release b gets the next move at (251 - 200, 260 - 200).
TEST_F(InputTest, CaptureTakesThePointerEverywhere) {
  HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 200, 100, 100);
  SetCapture(a);
  Drain();
  Log().clear();
  Push(EventKind::kPointerMove, 250, 260);
  Drain();
  EXPECT_EQ(InputHeard(), (std::vector<Heard>{{a, WM_MOUSEMOVE, 0, MAKELPARAM(250, 260)}}));
  ReleaseCapture();
  Push(EventKind::kPointerMove, 251, 260);
  Drain();
  EXPECT_EQ(InputHeard().back(), (Heard{b, WM_MOUSEMOVE, 0, MAKELPARAM(51, 60)}));
}

TEST_F(InputTest, QuickSecondPressIsADoubleClickWhereTheClassAsks) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &RecordingProc;
  // Without this style the second press stays a WM_LBUTTONDOWN, as the plain window shows.
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = "Double";
  RegisterClass(&wc);
  HWND dbl = CreateWindow("Double", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  HWND plain = MakeWindow(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
  auto click = [&](int x) {
    Push(EventKind::kButtonDown, x, 10);
    Push(EventKind::kButtonUp, x, 10);
  };
  Drain();
  Log().clear();
  click(10);
  click(11);   // soon and close: a double click
  click(11);   // starts afresh
  click(210);  // the plain class has none
  click(210);
  Drain();
  const std::vector<UINT> wanted{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  EXPECT_EQ(MessagesOf(dbl, wanted),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
  EXPECT_EQ(MessagesOf(plain, wanted), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  // Half a second later it is a new press.
  Log().clear();
  // The press before this one was at x = 210 in the other window, so this is a single press again.
  click(11);
  Drain();
  // Each wait moves the headless clock on by one frame of a sixtieth of a second, so 31 of them
  // take about 517 ms, past the double-click time.
  for (int i = 0; i < 31; ++i) host->WaitUntil(0);
  click(11);
  Drain();
  EXPECT_EQ(MessagesOf(dbl, wanted), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

// The full-screen topmost window covers the dialog, but keys go by focus and not by position, so
// each target gets its own chord. Only the one with WS_SYSMENU is destroyed by it.
TEST_F(InputTest, AltF4ClosesOnlyWindowsWithASystemMenu) {
  HWND saver = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, WS_EX_TOPMOST);
  HWND dialog = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 10, 10, 100, 100);
  for (HWND target : {saver, dialog}) {
    SetFocus(target);
    Push(EventKind::kKeyDown, 0, 0, VK_MENU, 0, qor::host::kModAlt);
    Push(EventKind::kKeyDown, 0, 0, VK_F4, 0, qor::host::kModAlt);
    Push(EventKind::kKeyUp, 0, 0, VK_F4, 0, qor::host::kModAlt);
    // Releasing Alt ends the chord, so the next target starts with no key held.
    Push(EventKind::kKeyUp, 0, 0, VK_MENU, 0, 0);
    Drain();
  }
  EXPECT_TRUE(IsWindow(saver));
  EXPECT_FALSE(IsWindow(dialog));
}

// A screen whose events happened at times of its own (7 s, then every
// quarter second), and which counts how often the layer asks it where the
// pointer is.
class StampingHost : public qor::host::HeadlessHost {
 public:
  StampingHost() : HeadlessHost(qor::host::ScreenInfo{640, 480, 1, 1}) {}
  // The clock advances only when an event was really handed over; empty polls leave it alone. The
  // first event is stamped 7,000,000 microseconds and the second 7,250,000.
  bool PollEvent(InputEvent& event) override {
    if (!HeadlessHost::PollEvent(event)) return false;
    event.timeMicros = nextTime;
    nextTime += 250000;
    return true;
  }
  void PointerPosition(int& x, int& y) const override {
    ++queries;
    HeadlessHost::PointerPosition(x, y);
  }
  uint64_t nextTime = 7000000;
  // Mutable because the const PointerPosition counts in it.
  mutable int queries = 0;
};

class MessagePositionTest : public InputTest {
 protected:
  // The fixture's screen is replaced here, which is what makes the cast in Stamping valid.
  std::unique_ptr<qor::host::HeadlessHost> MakeHost() override {
    return std::make_unique<StampingHost>();
  }
  StampingHost& Stamping() { return static_cast<StampingHost&>(*host); }
};

TEST_F(MessagePositionTest, PointAndTimeAreTheEventsAndNoMessageAsksForThePointer) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480);
  SetFocus(w);
  Drain();
  // Setting up the window may have asked for the pointer; only queries from here on count.
  Stamping().queries = 0;
  // The key happened with the pointer at (10, 20), the move took it on to
  // (30, 40); the host's own pointer is elsewhere by the time they are read.
  Push(EventKind::kKeyDown, 10, 20, 'A', 'a');
  Push(EventKind::kPointerMove, 30, 40);
  host->SetPointerPosition(600, 400);
  struct Expected {
    UINT message;
    POINT pt;
    DWORD time;
  };
  // Event times come in microseconds and message times in milliseconds, so 7,250,000 becomes 7250.
  const Expected expected[] = {
      {WM_KEYDOWN, {10, 20}, 7000},
      {WM_MOUSEMOVE, {30, 40}, 7250},
      // Posted, from no event: where the last event left the pointer, now.
      {WM_USER, {30, 40}, GetTickCount()},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.message);
    // Posted only in its own round, after both events were read, so the last known point is the
    // move's (30, 40).
    if (e.message == WM_USER) PostMessage(w, WM_USER, 0, 0);
    MSG m{};
    // PM_NOYIELD keeps the peek from waiting for a frame, which would move the clock past the
    // GetTickCount taken for the table.
    ASSERT_TRUE(PeekMessage(&m, w, e.message, e.message, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(m.pt.x, e.pt.x);
    EXPECT_EQ(m.pt.y, e.pt.y);
    EXPECT_EQ(m.time, e.time);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(e.pt.x, e.pt.y)));
    EXPECT_EQ(GetMessageTime(), static_cast<LONG>(e.time));
  }
  EXPECT_EQ(Stamping().queries, 0);
}

}  // namespace
}  // namespace qor::testing
