// SPDX-License-Identifier: MIT
// The help window on a headless screen, driven the way a reader drives it:
// Tab and Return follow jumps, Backspace and Back go back, a click follows a
// jump, a long topic scrolls (with the keys, the scroll bar and the
// wheel) and remembers where it was, jumps show green
// and underlined, and WinHelp's commands arrive.
#include "platform/help/help_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/help/help_engine.h"
#include "tests/support/in_process_program.h"
#include "tests/support/user_input.h"

namespace qor::help {
namespace {

using qor::testing::RunOnScreen;
using qor::testing::PressKey;
using qor::testing::TheScreen;

std::string LongTopic() {
  std::string text = "@topic long A Long Topic\n";
  for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + ".\n\n";
  return text + "[Back to the first](first) at the end.\n";
}

HelpFile SampleFile() {
  const std::string text =
      "@title Sample Help\n"
      "@topic contents Contents\n"
      "- [The first topic](first)\n"
      "- [A long topic](long)\n"
      "@topic first First Topic\n"
      "See [the contents](contents).\n" +
      LongTopic();
  HelpFileError error;
  std::optional<HelpFile> file = ParseHelpFile(text, &error);
  EXPECT_TRUE(file) << error.reason;
  return file ? *file : HelpFile{};
}

// Handles everything pending, as the engine's loop does.
void Settle() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// The screen point of a point of the view's client area.
POINT InView(HelpWindow& window, int x, int y) {
  POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  ClientToScreen(window.View().Handle(), &p);
  return p;
}

POINT CentreOfHotspot(HelpWindow& window, int hotspot) {
  const LayoutRect& r = window.View().Layout().hotspots[static_cast<size_t>(hotspot)].rects[0];
  return InView(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2 - window.View().Scroll());
}

TEST(HelpWindow, TabAndReturnFollowAJumpBackspaceGoesBack) {
  RunOnScreen(640, 480, [] {
    HelpWindow window(SampleFile(), "Sample Help");
    EXPECT_TRUE(window.Create());
    Settle();
    TopicView& view = window.View();
    const HWND back = GetDlgItem(window.Handle(), HelpWindow::kBackId);
    EXPECT_EQ(view.Topic(), 0);
    EXPECT_EQ(view.FocusedHotspot(), -1);
    EXPECT_FALSE(IsWindowEnabled(back));
    EXPECT_EQ(GetFocus(), view.Handle());

    PressKey(VK_TAB, '\t');
    PressKey(VK_TAB, '\t');
    Settle();
    EXPECT_EQ(view.FocusedHotspot(), 1);
    PressKey(VK_TAB, '\t', host::kModShift);
    Settle();
    EXPECT_EQ(view.FocusedHotspot(), 0);
    PressKey(VK_RETURN, '\r');
    Settle();
    EXPECT_EQ(view.Topic(), 1);
    EXPECT_EQ(view.FocusedHotspot(), -1);
    EXPECT_TRUE(IsWindowEnabled(back));

    PressKey(VK_BACK, '\b');
    Settle();
    EXPECT_EQ(view.Topic(), 0);
    EXPECT_FALSE(IsWindowEnabled(back));
    // The letters of the buttons: nothing to go back to, then the contents
    // from a topic.
    PressKey('B', 'b');
    Settle();
    EXPECT_EQ(view.Topic(), 0);
    window.Go(2);
    PressKey('C', 'c');
    Settle();
    EXPECT_EQ(view.Topic(), 0);
    return 0;
  });
}

TEST(HelpWindow, AClickFollowsAJumpAndTheButtonsAnswerClicks) {
  RunOnScreen(640, 480, [] {
    HelpWindow window(SampleFile(), "Sample Help");
    EXPECT_TRUE(window.Create());
    Settle();
    TopicView& view = window.View();
    const POINT jump = CentreOfHotspot(window, 0);
    qor::testing::Click(jump.x, jump.y);
    Settle();
    EXPECT_EQ(view.Topic(), 1);
    // A press on a jump that ends elsewhere follows nothing.
    const POINT back = CentreOfHotspot(window, 0);
    qor::testing::Drag(back.x, back.y, back.x, back.y + 60);
    Settle();
    EXPECT_EQ(view.Topic(), 1);

    const POINT backButton = qor::testing::CentreOf(GetDlgItem(window.Handle(), HelpWindow::kBackId));
    qor::testing::Click(backButton.x, backButton.y);
    Settle();
    EXPECT_EQ(view.Topic(), 0);
    EXPECT_EQ(GetFocus(), view.Handle());
    window.Go(2);
    const POINT contents =
        qor::testing::CentreOf(GetDlgItem(window.Handle(), HelpWindow::kContentsId));
    qor::testing::Click(contents.x, contents.y);
    Settle();
    EXPECT_EQ(view.Topic(), 0);
    return 0;
  });
}

TEST(HelpWindow, ALongTopicScrollsAndBackReturnsToWhereItWas) {
  RunOnScreen(640, 480, [] {
    HelpWindow window(SampleFile(), "Sample Help");
    EXPECT_TRUE(window.Create());
    Settle();
    TopicView& view = window.View();
    EXPECT_FALSE(view.ScrollBarShown());
    window.Go(2);
    Settle();
    EXPECT_TRUE(view.ScrollBarShown());
    RECT client;
    GetClientRect(view.Handle(), &client);
    const int maxScroll = view.Layout().height - client.bottom;
    int minPos = -1, maxPos = -1;
    GetScrollRange(view.ScrollBar(), SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, maxScroll);

    PressKey(VK_DOWN);
    Settle();
    const int lineHeight = view.Scroll();
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(GetScrollPos(view.ScrollBar(), SB_CTL), lineHeight);
    // The scroll bar's down arrow: one more line.
    RECT bar;
    GetWindowRect(view.ScrollBar(), &bar);
    qor::testing::Click((bar.left + bar.right) / 2, bar.bottom - 4);
    Settle();
    EXPECT_EQ(view.Scroll(), 2 * lineHeight);
    PressKey(VK_END);
    Settle();
    EXPECT_EQ(view.Scroll(), maxScroll);
    PressKey(VK_HOME);
    Settle();
    EXPECT_EQ(view.Scroll(), 0);

    // The wheel: three lines a notch, and no further than the ends.
    const POINT middle = InView(window, client.right / 2, client.bottom / 2);
    qor::testing::TurnWheel(middle.x, middle.y, -1);
    Settle();
    EXPECT_EQ(view.Scroll(), 3 * lineHeight);
    qor::testing::TurnWheel(middle.x, middle.y, 2);
    Settle();
    EXPECT_EQ(view.Scroll(), 0);
    qor::testing::TurnWheel(middle.x, middle.y, -100);
    Settle();
    EXPECT_EQ(view.Scroll(), maxScroll);
    PressKey(VK_HOME);
    Settle();

    // Tab to the jump at the end scrolls it into sight; following it and
    // coming back finds the topic scrolled as it was.
    PressKey(VK_TAB, '\t', host::kModShift);
    Settle();
    EXPECT_EQ(view.FocusedHotspot(), 0);
    EXPECT_EQ(view.Scroll(), maxScroll);
    PressKey(VK_RETURN, '\r');
    Settle();
    EXPECT_EQ(view.Topic(), 1);
    EXPECT_FALSE(view.ScrollBarShown());
    PressKey(VK_BACK, '\b');
    Settle();
    EXPECT_EQ(view.Topic(), 2);
    EXPECT_EQ(view.Scroll(), maxScroll);
    return 0;
  });
}

// A topic far taller than the scroll bar's 16 bits of range: End reaches
// its last line, the thumb dragged to the end does too, and the bar's
// steps stand for several pixels each.
TEST(HelpWindow, EveryLineOfATopicTallerThan32767PixelsCanBeReached) {
  std::string text = "@topic tall A Tall Topic\n";
  for (int i = 1; i <= 5000; ++i) text += "Line " + std::to_string(i) + ".\n\n";
  HelpFileError error;
  std::optional<HelpFile> file = ParseHelpFile(text, &error);
  ASSERT_TRUE(file) << error.reason;
  RunOnScreen(640, 480, [&] {
    HelpWindow window(std::move(*file), "Tall");
    EXPECT_TRUE(window.Create());
    Settle();
    TopicView& view = window.View();
    RECT client;
    GetClientRect(view.Handle(), &client);
    const int maxScroll = view.Layout().height - client.bottom;
    EXPECT_GT(maxScroll, 32767 * 2);
    int minPos = -1, maxPos = -1;
    GetScrollRange(view.ScrollBar(), SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_LE(maxPos, 32767);
    const LayoutPiece& last = view.Layout().pieces.back();
    EXPECT_EQ(last.text, "Line 5000.");
    auto lastLineShown = [&] {
      const int y = last.y - view.Scroll();
      return y >= 0 && y < client.bottom;
    };

    PressKey(VK_END);
    Settle();
    EXPECT_EQ(view.Scroll(), maxScroll);
    EXPECT_TRUE(lastLineShown());
    EXPECT_EQ(GetScrollPos(view.ScrollBar(), SB_CTL), maxPos);
    PressKey(VK_HOME);
    Settle();
    EXPECT_EQ(view.Scroll(), 0);
    SendMessage(view.Handle(), WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(maxPos, 0));
    Settle();
    EXPECT_EQ(view.Scroll(), maxScroll);
    SendMessage(view.Handle(), WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(maxPos / 2, 0));
    Settle();
    EXPECT_GT(view.Scroll(), 32767);
    EXPECT_LT(view.Scroll(), maxScroll);
    return 0;
  });
}

TEST(HelpWindow, JumpsAreGreenAndUnderlinedTheCaptionIsTheTitle) {
  RunOnScreen(640, 480, [] {
    HelpWindow window(SampleFile(), "Sample Help");
    EXPECT_TRUE(window.Create());
    Settle();
    char caption[64] = {};
    GetWindowText(window.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Sample Help");
    std::vector<uint32_t> screen;
    TheScreen()->ComposeScreen(screen);
    auto at = [&](POINT p) { return screen[static_cast<size_t>(p.y) * 640 + static_cast<size_t>(p.x)]; };
    // Some row of the jump's rectangle is green from its first pixel to its
    // last, blanks included: the underline; the rows of plain text hold no
    // green at all.
    const LayoutRect& r = window.View().Layout().hotspots[0].rects[0];
    int underlines = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      bool whole = true;
      for (int x = r.left; x < r.right; ++x) whole = whole && at(InView(window, x, y)) == 0x008000u;
      underlines += whole ? 1 : 0;
    }
    EXPECT_EQ(underlines, 1);
    const LayoutPiece& title = window.View().Layout().pieces[0];
    int green = 0, black = 0;
    for (int y = title.y; y < title.y + 16; ++y) {
      for (int x = title.x; x < title.x + title.width; ++x) {
        const uint32_t p = at(InView(window, x, y));
        green += p == 0x008000u ? 1 : 0;
        black += p == 0x000000u ? 1 : 0;
      }
    }
    EXPECT_EQ(green, 0);
    EXPECT_GT(black, 0);
    // The window keeps 8 pixels from the screen's right and top edges.
    RECT w;
    GetWindowRect(window.Handle(), &w);
    EXPECT_EQ(w.right, 640 - 8);
    EXPECT_EQ(w.top, 8);
    EXPECT_EQ(w.right - w.left, HelpWindow::kWidth);
    return 0;
  });
}

TEST(HelpWindow, WinHelpsCommandsShowTheContentsOrClose) {
  RunOnScreen(640, 480, [] {
    HelpWindow window(SampleFile(), "Sample Help");
    EXPECT_TRUE(window.Create());
    window.Go(1);
    Settle();
    EXPECT_FALSE(window.Command("index"));
    EXPECT_TRUE(window.Command("contents"));
    EXPECT_EQ(window.View().Topic(), 0);
    EXPECT_EQ(GetActiveWindow(), window.Handle());
    EXPECT_TRUE(window.CanGoBack());
    EXPECT_TRUE(window.Command("quit"));
    EXPECT_FALSE(IsWindow(window.Handle()));
    return 0;
  });
}

}  // namespace
}  // namespace qor::help
