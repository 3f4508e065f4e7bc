// SPDX-License-Identifier: MIT
// MessageBox as a user meets it: where it opens, how its text is laid out,
// and the buttons that close it.
#include <gtest/gtest.h>

#include "platform/windows.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::testing {
namespace {

// What one run of a box left behind. The result starts at -2, which is no button's id, so a box
// that never gave an answer can't pass for one that did.
struct Opened {
  RECT window{};
  RECT textRect{};
  // Stays true when the box has no owner, so it tells something only for boxes opened with one.
  bool ownerEnabled = true;
  HWND focus = 0;
  HWND okButton = 0;
  int result = -2;
};

// Opens a message box, looks at it 100 ms later, then does `answer` to it.
Opened OpenBox(int width, int height, const char* text, UINT type, bool withOwner,
               std::function<void(HWND box)> answer) {
  Opened seen;
  RunOnScreen(width, height, [&] {
    Deadline(5000);
    HWND owner = 0;
    if (withOwner) {
      owner = CreateWindow("static", "Owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 20, 200, 100,
                           0, 0, 0, nullptr);
    }
    // Scheduled before MessageBox is called, because that call returns only once the box is
    // answered; its own message loop runs this look. The captured locals outlive it, since the
    // call below is still waiting.
    Later(100, [&] {
      HWND box = GetActiveWindow();
      GetWindowRect(box, &seen.window);
      GetWindowRect(GetDlgItem(box, qor::user::kMessageBoxTextId), &seen.textRect);
      seen.ownerEnabled = owner ? IsWindowEnabled(owner) : true;
      seen.focus = GetFocus();
      seen.okButton = GetDlgItem(box, IDOK);
      // Comes last: the answer may close the box, and the places and focus above must be read
      // while it is still open.
      answer(box);
    });
    seen.result = MessageBox(owner, text, "Qor Screen Saver", type);
    return 0;
  });
  return seen;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The parameter is the screen's width and height in pixels.
class CentredOnScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CentredOnScreen, WithoutAnOwner) {
  const auto [w, h] = GetParam();
  const Opened seen = OpenBox(w, h, "Centred.", MB_OK, false, [](HWND) { PressKey(VK_RETURN); });
  EXPECT_EQ(seen.result, IDOK);
  // Integer division drops an odd pixel: a box 201 wide on a 640 screen belongs at (640 - 201) / 2
  // = 219.
  EXPECT_EQ(seen.window.left, (w - Width(seen.window)) / 2);
  EXPECT_EQ(seen.window.top, (h - Height(seen.window)) / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, CentredOnScreen,
                         ::testing::Values(std::pair{640, 480}, std::pair{1024, 768}));

TEST(MessageBoxLayout, ACarriageReturnBreaksTheLine) {
  const Opened one = OpenBox(640, 480, "The password is not correct.", MB_OK | MB_ICONSTOP, false,
                             [](HWND) { PressKey(VK_RETURN); });
  const Opened two = OpenBox(640, 480, "The password is not correct.\rPlease try again.",
                             MB_OK | MB_ICONSTOP, false, [](HWND) { PressKey(VK_RETURN); });
  TEXTMETRIC tm;
  HDC dc = 0;
  // The font's height is measured in a run of its own and not written as a number, so the checks
  // below hold for whatever height the system font has.
  RunOnScreen(640, 480, [&] {
    dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &tm);
    ReleaseDC(0, dc);
    return 0;
  });
  EXPECT_EQ(Height(one.textRect), tm.tmHeight);
  // The rectangle grows by whole lines: with a 16-pixel font one line gives 16 and two give 32,
  // just the icon's height, so the window needn't grow.
  EXPECT_EQ(Height(two.textRect), 2 * tm.tmHeight);
  EXPECT_EQ(Height(two.window) - Height(one.window), 0)
      << "two lines still fit beside the 32-pixel icon";
}

TEST(MessageBoxAnswers, EnterAndAClickOnOkGiveIdok) {
  const Opened byEnter =
      OpenBox(640, 480, "Enter", MB_OK | MB_ICONSTOP, false, [](HWND) { PressKey(VK_RETURN); });
  EXPECT_EQ(byEnter.result, IDOK);
  // Enter answers OK here with the focus already on that button, without a Tab first.
  EXPECT_EQ(byEnter.focus, byEnter.okButton);
  const Opened byClick = OpenBox(640, 480, "Click", MB_OK, false, [](HWND box) {
    const POINT p = CentreOf(GetDlgItem(box, IDOK));
    Click(p.x, p.y);
  });
  EXPECT_EQ(byClick.result, IDOK);
}

TEST(MessageBoxAnswers, ButtonsOfTheTypeAndItsCancel) {
  struct Case {
    UINT type;
    std::function<void(HWND)> answer;
    int result;
  };
  const Case cases[] = {
      // Escape cancels a box with Cancel, and closes a box with only OK.
      {MB_OKCANCEL, [](HWND) { PressKey(VK_ESCAPE); }, IDCANCEL},
      {MB_OK, [](HWND) { PressKey(VK_ESCAPE); }, IDOK},
      // The second button is the default with MB_DEFBUTTON2.
      {MB_YESNO | MB_DEFBUTTON2, [](HWND) { PressKey(VK_RETURN); }, IDNO},
      {MB_YESNO,
       [](HWND box) {
         const POINT p = CentreOf(GetDlgItem(box, IDNO));
         Click(p.x, p.y);
       },
       IDNO},
      // Escape does nothing without Cancel; the system menu's Close then
      // does nothing either, and Enter answers.
      {MB_YESNO,
       [](HWND box) {
         // Three tries in one box: had Escape or Close ended it, the result would not be IDYES,
         // which only Enter on the default first button gives.
         PressKey(VK_ESCAPE);
         PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0);
         PressKey(VK_RETURN);
       },
       IDYES},
  };
  for (const Case& c : cases) {
    // Names the box type in a failure message, since every row shares the one check below.
    SCOPED_TRACE(c.type);
    EXPECT_EQ(OpenBox(640, 480, "Question?", c.type, false, c.answer).result, c.result);
  }
}

TEST(MessageBoxOwner, IsDisabledWhileTheBoxIsOpenAndTheBoxSitsOverIt) {
  bool enabledAfter = false;
  Opened seen;
  // Done without OpenBox, which doesn't report the owner's state after the box has closed; that
  // has to be read inside the run, right after MessageBox returns.
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    HWND owner = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 300, 200, 300, 200, 0, 0, 0,
                              nullptr);
    Later(100, [&] {
      HWND box = GetActiveWindow();
      GetWindowRect(box, &seen.window);
      seen.ownerEnabled = IsWindowEnabled(owner);
      PressKey(VK_RETURN);
    });
    seen.result = MessageBox(owner, "Over the owner", nullptr, MB_OK);
    enabledAfter = IsWindowEnabled(owner);
    return 0;
  });
  EXPECT_EQ(seen.result, IDOK);
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_TRUE(enabledAfter);
  // The box is centred on the owner, not the screen: one 200 wide would start at 300 + (300 - 200)
  // / 2 = 350.
  EXPECT_EQ(seen.window.left, 300 + (300 - Width(seen.window)) / 2);
  EXPECT_EQ(seen.window.top, 200 + (200 - Height(seen.window)) / 2);
}

// Adds nothing to the default handling; the black comes from the class's background brush.
LRESULT BlackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(MessageBoxOwner, WithoutAnOwnerItShowsAboveATopmostWindow) {
  std::vector<uint32_t> screen;
  RECT box{};
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    WNDCLASS wc{};
    wc.lpfnWndProc = BlackProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "Cover";
    RegisterClass(&wc);
    // Covers the whole screen, so if the box opened beneath it the pixel checked at the end would
    // be black and not caption blue.
    HWND cover = CreateWindowEx(WS_EX_TOPMOST, "Cover", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                0, 0, 0, nullptr);
    // Paints the cover now, before the box opens over it.
    UpdateWindow(cover);
    Later(100, [&] {
      GetWindowRect(GetActiveWindow(), &box);
      // The picture must be taken before Enter is pressed, while the box is still up.
      TheScreen()->ComposeScreen(screen);
      PressKey(VK_RETURN);
    });
    MessageBox(0, "Above all", "Error", MB_OK);
    return 0;
  });
  // Stops the test here if no picture was taken, as the index below would run past an empty
  // vector.
  ASSERT_EQ(screen.size(), 640u * 480u);
  // The active caption's dark blue, right of the title.
  EXPECT_EQ(screen[static_cast<size_t>(box.top + 6) * 640 + static_cast<size_t>(box.right - 10)],
            0x000080u);
}

TEST(MessageBoxSound, TheBoxSoundsOnceAsItOpensAndNotAsItCloses) {
  uint64_t whileOpen = 0, afterwards = 0;
  RunOnScreen(640, 480, [&] {
    Deadline(5000);
    Later(100, [&] {
      whileOpen = TheScreen()->Beeps();
      PressKey(VK_RETURN);
    });
    MessageBox(0, "The password is not correct.", "Error", MB_OK | MB_ICONSTOP);
    // Read after the box has closed but in the same run, so both counts come from one screen. A
    // second sound on closing would make this 2, and a silent box would leave both at 0.
    afterwards = TheScreen()->Beeps();
    return 0;
  });
  EXPECT_EQ(whileOpen, 1u);
  EXPECT_EQ(afterwards, 1u);
}

}  // namespace
}  // namespace qor::testing
