// SPDX-License-Identifier: MIT
// Windows: the messages of creation, showing, activation and destruction,
// and the z-order of topmost windows.
#include "platform/kernel/program_run.h"
#include "platform/user/host_images.h"
#include "platform/user/nonclient.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

using WindowTest = LayerTest;

// Logs the message before it decides, so the refused WM_CREATE is recorded too. All the rest goes
// to DefWindowProc, because a refusal of WM_NCCREATE would end the creation before WM_CREATE is
// ever sent.
LRESULT RefuseCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  if (message == WM_CREATE) return -1;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND w = CreateWindowEx(0, "Rec", "Title", WS_POPUP | WS_CAPTION, 10, 20, 200, 100, 0, 0,
                          GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(w, 0);
  std::vector<UINT> order;
  for (const Heard& h : Log()) order.push_back(h.message);
  EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // The caption and dialog frame take their room from the client area.
  const RECT in = qor::user::NonClientInsets(WS_POPUP | WS_CAPTION, 0);
  RECT r;
  GetClientRect(w, &r);
  // A client rectangle starts at 0,0, so its right and bottom are the client width and height.
  EXPECT_EQ(r.right, 200 - in.left - in.right);
  EXPECT_EQ(r.bottom, 100 - in.top - in.bottom);
  // Entries 3 and 4 are the WM_SIZE and WM_MOVE of the order checked above. Both speak of the
  // client area: its size without the insets, and its top left corner on the screen, 10 and 20
  // plus the left and top insets.
  EXPECT_EQ(Log()[3].lParam, MAKELPARAM(static_cast<WORD>(r.right), static_cast<WORD>(r.bottom)));
  EXPECT_EQ(Log()[4].lParam, MAKELPARAM(static_cast<WORD>(10 + in.left), static_cast<WORD>(20 + in.top)));
  char text[16];
  EXPECT_EQ(GetWindowText(w, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  // A buffer of 3 holds two characters and the terminating zero; the count returned leaves out the
  // zero.
  EXPECT_EQ(GetWindowText(w, text, 3), 2);
  EXPECT_STREQ(text, "Ti");
}

TEST_F(WindowTest, CreateReturningMinusOneFails) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &RefuseCreate;
  wc.lpszClassName = "Refuse";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // the name is taken
  // Class names are matched without regard to case, so "refuse" finds "Refuse". An unknown class
  // would give 0 as well; the WM_NCDESTROY at the end of the log shows that the window was begun
  // and then torn down.
  HWND w = CreateWindow("refuse", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(Log().back().message, WM_NCDESTROY);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowTest, DestroyTellsTheWindowThenChildrenAndEndsChildrenFirst) {
  HWND parent = MakeWindow(WS_POPUP, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD, 0, 0, 10, 10, parent, 0, 5);
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  EXPECT_EQ(GetParent(child), parent);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(parent));
  // WM_DESTROY goes down from parent to child and WM_NCDESTROY comes back up, so the child has not
  // had its last message while the parent handles WM_DESTROY.
  std::vector<Heard> expected{{parent, WM_DESTROY, 0, 0},
                              {child, WM_DESTROY, 0, 0},
                              {child, WM_NCDESTROY, 0, 0},
                              {parent, WM_NCDESTROY, 0, 0}};
  EXPECT_EQ(Log(), expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowTest, ShowingActivatesAndFocuses) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 100, 100);
  Log().clear();
  // ShowWindow returns whether the window was visible before, not whether the call worked.
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
  const std::vector<UINT> expected{WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                                   WM_SETFOCUS};
  // The list is both the filter and the wanted order; other messages sent in between do not count.
  EXPECT_EQ(MessagesOf(w, expected), expected);
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
  EXPECT_TRUE(IsWindowVisible(w));

  // A second window takes over; the first hears it lose.
  HWND other = MakeWindow(WS_POPUP, 0, 0, 50, 50);
  Log().clear();
  ShowWindow(other, SW_SHOW);
  // WM_ACTIVATEAPP and WM_SETFOCUS are in the filter to prove their absence: the activation stays
  // inside the program, and the first window only loses the focus.
  EXPECT_EQ(MessagesOf(w, {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}),
            (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
  EXPECT_EQ(GetFocus(), other);
  // Destroying it gives the activation back.
  DestroyWindow(other);
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(WindowTest, TopmostWindowsStayAboveTheOthers) {
  HWND saver = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, WS_EX_TOPMOST);
  // Created later, yet it must go below the topmost window instead of to the front.
  HWND plain = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  EXPECT_EQ(GetTopWindow(0), saver);
  POINT p{50, 50};
  EXPECT_EQ(WindowFromPoint(p), saver);
  // A window owned by the topmost one is above it.
  HWND owned = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, saver);
  EXPECT_EQ(GetTopWindow(0), owned);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), saver);
  EXPECT_EQ(GetWindow(saver, GW_HWNDNEXT), plain);
  // The zeros for place and size are ignored because of the two flags; only the z-order and the
  // topmost style change.
  SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(0), plain);
  EXPECT_EQ(GetWindowLong(plain, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
}

TEST_F(WindowTest, SaverSurfaceOnlyWhenThePopupCoversTheScreen) {
  HWND w = MakeWindow(WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                      WS_EX_TOPMOST);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.right - r.left, 0);  // a pop-up's default size is nothing
  qor::host::Surface* before = qor::user::WindowSurface(w);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop.right, 640);
  EXPECT_EQ(desktop.bottom, 480);
  // MoveWindow wants a width and a height; the desktop's right and bottom serve because it starts
  // at 0,0.
  MoveWindow(w, desktop.left, desktop.top, desktop.right, desktop.bottom, TRUE);
  qor::host::Surface* after = qor::user::WindowSurface(w);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(before, after);
  EXPECT_EQ(after->width, 640);
  EXPECT_EQ(after->height, 480);
}

TEST_F(WindowTest, DefaultPlacesAreStaggeredAfreshInEveryRun) {
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  for (int run = 0; run < 2; ++run) {
    // The run ends with each pass of the loop. The second RegisterClass of "Rec" can succeed only
    // because the first run's class went with it, as a taken name is refused.
    qor::kernel::ProgramRun programRun;
    WNDCLASS wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "Rec";
    ASSERT_NE(RegisterClass(&wc), 0);
    std::vector<int> lefts;
    for (int i = 0; i < 2; ++i) {
      RECT r;
      GetWindowRect(MakeWindow(0, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0), &r);
      EXPECT_EQ(r.top, r.left);
      lefts.push_back(r.left);
    }
    // Had the count of default places outlived the first run, the second would start at 2 * step
    // instead of 0.
    EXPECT_EQ(lefts, (std::vector<int>{0, step})) << "run " << run;
  }
}

TEST_F(WindowTest, DisabledWindowsLoseFocusAndHearWmEnable) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w);
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  // EnableWindow returns whether the window was disabled before: FALSE here, TRUE for the call
  // that enables it again.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(Log().back(), (Heard{child, WM_ENABLE, FALSE, 0}));
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(WindowTest, PaintingCoversTheUnionOfWhatWasInvalidated) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // Uses up the paint pending since creation, which would otherwise widen the rectangle to the
  // whole client area.
  Drain();
  Log().clear();
  RECT a, b;
  SetRect(&a, 10, 10, 20, 20);
  SetRect(&b, 30, 5, 40, 15);
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, TRUE);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_PAINT);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  // The union runs from min(10, 30) and min(10, 5) to max(20, 40) and max(20, 15): 10, 5, 40, 20.
  EXPECT_EQ(ps.rcPaint.left, 10);
  EXPECT_EQ(ps.rcPaint.top, 5);
  EXPECT_EQ(ps.rcPaint.right, 40);
  EXPECT_EQ(ps.rcPaint.bottom, 20);
  // One of the two invalidations asked for erasing, and that is enough for the whole update. The
  // frame was not invalidated, so no WM_NCPAINT comes.
  EXPECT_EQ(MessagesOf(w, {WM_NCPAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_ERASEBKGND}));
  // The paint DC draws only inside the painted rectangle.
  EXPECT_EQ(SetPixel(dc, 10, 5, 0), 0u);
  // SetPixel gives the colour set, or 0xFFFFFFFF outside the clip. The corner (10,5) lies in
  // neither a nor b, so the clip is their bounding rectangle.
  EXPECT_EQ(SetPixel(dc, 9, 5, 0), 0xFFFFFFFFu);
  EndPaint(w, &ps);
  // BeginPaint validated the area; taking WM_PAINT from the queue alone would not have ended it.
  EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
}

TEST_F(WindowTest, CaptionDragMovesTheWindowUntilTheButtonComesUp) {
  HWND w = MakeWindow(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100);
  auto push = [&](qor::host::EventKind kind, int x, int y) {
    qor::host::InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    host->PushEvent(e);
  };
  push(qor::host::EventKind::kButtonDown, 150, 105);  // on the caption
  push(qor::host::EventKind::kPointerMove, 160, 125);
  push(qor::host::EventKind::kButtonUp, 160, 125);
  push(qor::host::EventKind::kPointerMove, 300, 300);
  Drain();
  RECT r;
  GetWindowRect(w, &r);
  // The pointer went 10 right and 20 down with the button held, so 100,100 becomes 110,120 and the
  // width stays 200. Had the move after the release counted, left would be 250.
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 120);
  EXPECT_EQ(r.right, 310);
  EXPECT_EQ(MessagesOf(w, {WM_NCLBUTTONDOWN}), (std::vector<UINT>{WM_NCLBUTTONDOWN}));
}

}  // namespace
}  // namespace qor::testing
