// Window frames and captions, and push buttons, as the screen shows them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/nonclient.h"
#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

// Used both for the insets and for the windows that MakeFramed creates, so the figures checked
// first are the ones the hit tests and pixel positions build on.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Makes a 200 x 100 window; the size is that of the whole window, frame and caption included. A
// test that calls this twice registers the same class name again, so the result of RegisterClass
// is not looked at. The background is a system colour index plus one, the form a window class
// takes in place of a real brush.
HWND MakeFramed(int x, int y, DWORD exStyle) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "Framed";
  RegisterClass(&wc);
  return CreateWindowEx(exStyle, "Framed", "Title", kDialogStyle, x, y, 200, 100, 0, 0, 0, nullptr);
}

TEST(Frames, InsetsHitTestsAndDraggingByTheCaption) {
  RunOnScreen(640, 480, [] {
    // A modal frame is 4 pixels; the caption 18 and the line under it 1.
    const RECT in = user::NonClientInsets(kDialogStyle, WS_EX_DLGMODALFRAME);
    // The top inset is 4 + 18 + 1 = 23; the other three sides have the frame alone.
    EXPECT_EQ((std::vector<int>{in.left, in.top, in.right, in.bottom}),
              (std::vector<int>{4, 23, 4, 4}));
    const RECT border = user::NonClientInsets(WS_POPUP | WS_BORDER, 0);
    EXPECT_EQ((std::vector<int>{border.left, border.top}), (std::vector<int>{1, 1}));

    HWND w = MakeFramed(100, 50, WS_EX_DLGMODALFRAME);
    struct Hit {
      int x, y;
      UINT code;
    };
    // The window covers x 100 to 299 and y 50 to 149. Its frame takes the outer 4 pixels, so the
    // caption fills rows 54 to 71, the line is row 72 and the client area starts at row 73. x = 99
    // is one pixel outside, and y = 148 is in the bottom frame, rows 146 to 149.
    const Hit hits[] = {
        {99, 60, HTNOWHERE},  {101, 60, HTBORDER}, {110, 60, HTSYSMENU},
        {200, 60, HTCAPTION}, {200, 72, HTBORDER},  // the line under the caption
        {200, 80, HTCLIENT},  {200, 148, HTBORDER},
    };
    for (const Hit& h : hits) {
      EXPECT_EQ(user::NonClientHitTest(w, POINT{static_cast<int16_t>(h.x), static_cast<int16_t>(h.y)}),
                h.code)
          << h.x << "," << h.y;
    }
    // Both timers are set before the loop below starts, since their callbacks run only from it.
    Deadline(3000);
    // The drag only queues input; the second wait lets the loop handle it before the position is
    // read. Later has a single slot for its action, yet can be nested here, because it empties the
    // slot and kills its timer before it runs the action.
    Later(50, [w] {
      Drag(200, 60, 230, 80);
      Later(50, [w] {
        RECT r;
        GetWindowRect(w, &r);
        // The pointer went from (200, 60) to (230, 80), so the corner moves by (30, 20) from (100,
        // 50).
        EXPECT_EQ((std::vector<int>{r.left, r.top}), (std::vector<int>{130, 70}));
        PostQuitMessage(0);
      });
    });
    // PostQuitMessage in the inner action makes GetMessage return 0, which ends the loop.
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    return 0;
  });
}

TEST(Frames, TheActiveCaptionIsDarkBlueWithWhiteTextTheInactiveWhite) {
  // Lives outside the program's run, because the host that composes the picture belongs to the run
  // and the checks come after it.
  std::vector<uint32_t> screen;
  RunOnScreen(640, 480, [&] {
    HWND back = MakeFramed(20, 20, WS_EX_DLGMODALFRAME);
    HWND front = MakeFramed(300, 20, WS_EX_DLGMODALFRAME);
    SetActiveWindow(front);
    // No message loop runs here, so the two windows have to be painted by explicit calls before
    // the screen is composed.
    UpdateWindow(back);
    UpdateWindow(front);
    static_cast<host::HeadlessHost*>(TheScreen())->ComposeScreen(screen);
    return 0;
  });
  // Rows of 640 pixels, top to bottom, each pixel 0x00RRGGBB: 0x000080 is therefore dark blue,
  // where a COLORREF of that value would be dark red.
  auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]; };
  // The frame band and the caption bar of each, right of the title.
  EXPECT_EQ(at(300 + 2, 60), 0x000080u);
  EXPECT_EQ(at(300 + 190, 30), 0x000080u);
  EXPECT_EQ(at(20 + 2, 60), 0xFFFFFFu);
  EXPECT_EQ(at(20 + 190, 30), 0xFFFFFFu);
  // Some pixels of the titles are the caption's text colour.
  int whiteInFront = 0, blackInBack = 0;
  // Rows 24 to 41 are the 18 caption rows of windows whose top is at 20 with a 4-pixel frame. Both
  // column ranges cover the same part of their window, 40 to 159 from its left edge.
  for (int y = 24; y < 42; ++y) {
    for (int x = 340; x < 460; ++x) whiteInFront += at(x, y) == 0xFFFFFFu;
    for (int x = 60; x < 180; ++x) blackInBack += at(x, y) == 0x000000u;
  }
  // A lower bound rather than an exact count, so the check does not hang on the precise shapes of
  // the letters.
  EXPECT_GT(whiteInFront, 20);
  EXPECT_GT(blackInBack, 20);
}

TEST(PushButton, NormalPressedAndDisabledLooks) {
  std::vector<COLORREF> normal, pressed, disabled;
  RunOnScreen(640, 480, [&] {
    HWND parent = MakeFramed(0, 0, 0);
    HWND button = CreateWindow("button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 24,
                               parent, static_cast<HMENU>(5), 0, nullptr);
    UpdateWindow(parent);
    UpdateWindow(button);
    // Appends four entries: two colours, then two flags of 0 or 1, so one vector comparison covers
    // a whole look. Coordinates are the button's own, 60 x 24.
    auto sample = [button](std::vector<COLORREF>& out) {
      HDC dc = GetDC(button);
      // The highlight at the top left, the shadow at the bottom right, and
      // how many pixels of the label are black or grey.
      out.push_back(GetPixel(dc, 1, 1));
      out.push_back(GetPixel(dc, 57, 21));
      COLORREF black = 0, grey = 0;
      // This block lies in the middle of the button, away from the edges, so the grey of the
      // shadow is not counted as label.
      for (int y = 4; y < 20; ++y)
        for (int x = 20; x < 40; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          black += c == RGB(0, 0, 0);
          grey += c == RGB(128, 128, 128);
        }
      out.push_back(black > 0);
      out.push_back(grey > 0);
      ReleaseDC(button, dc);
    };
    sample(normal);
    // Gives the pressed look without any mouse input. The pixels are read right after the message,
    // with no UpdateWindow between, so the button must have redrawn itself by then.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    sample(pressed);
    // Released before it is disabled, as the disabled look is expected to have raised edges.
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EnableWindow(button, FALSE);
    sample(disabled);
    return 0;
  });
  EXPECT_EQ(normal, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(128, 128, 128), 1, 0}));
  // Pressed in: shadow along the top and left; the bottom right is face.
  EXPECT_EQ(pressed, (std::vector<COLORREF>{RGB(128, 128, 128), RGB(192, 192, 192), 1, 0}));
  EXPECT_EQ(disabled, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(128, 128, 128), 0, 1}));
}

TEST(StaticIcon, TakesTheStandardIconThatLoadIconGives) {
  std::vector<COLORREF> seen;
  HICON given = 0, kept = 0;
  RunOnScreen(640, 480, [&] {
    HWND parent = MakeFramed(0, 0, 0);
    HWND icon = CreateWindow("static", "", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 32, 32,
                             parent, static_cast<HMENU>(6), 0, nullptr);
    given = LoadIcon(0, IDI_HAND);
    SendMessage(icon, STM_SETICON, given, 0);
    kept = static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0));
    // The first painting comes after the icon is set, so the pixels read below already show it.
    UpdateWindow(parent);
    UpdateWindow(icon);
    HDC dc = GetDC(icon);
    // The stop icon: red inside its black outline, the white cross at the centre.
    for (POINT p : {POINT{16, 4}, POINT{1, 16}, POINT{15, 15}}) seen.push_back(GetPixel(dc, p.x, p.y));
    ReleaseDC(icon, dc);
    return 0;
  });
  // Needed beside the next check, which would also hold if both handles were 0.
  EXPECT_NE(given, 0);
  EXPECT_EQ(kept, given);
  EXPECT_EQ(seen, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)}));
}

}  // namespace
}  // namespace qor::testing
