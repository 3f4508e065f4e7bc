// SPDX-License-Identifier: MIT
// The setup dialog's Help under Xvfb, as a user meets it with qorscr -c:
// the help window of its own, at its contents, Help again finding the same
// window, and the window staying when the dialog is closed.
// The fixture brings GoogleTest before Xlib, whose macros would clash.
#include "tests/display/qorscr_fixture.h"

#include <string>

namespace qor::testing {
namespace {

TEST_F(QorscrDisplayTest, HelpOpensTheHelpWindowWhichOutlivesTheDialog) {
  StartSaver({"/c"});
  ASSERT_TRUE(WaitFor([&] { return TopLevelNamed(viewer_, "Qor Setup") != 0; }, kPatience))
      << saver_.Errors();
  const Window setup = TopLevelNamed(viewer_, "Qor Setup");
  // Help's mnemonic, as the keyboard gives it.
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key alt+h"), 0);
  ASSERT_TRUE(WaitFor([&] { return TopLevelNamed(viewer_, "Qor Fractals Help") != 0; },
                      kPatience))
      << saver_.Errors();
  const Window help = TopLevelNamed(viewer_, "Qor Fractals Help");

  // Help again: the same window, no second one.
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key alt+h"), 0);
  EXPECT_TRUE(WaitFor(
      [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == help;
      },
      kPatience));
  EXPECT_EQ(TopLevelNamed(viewer_, "Qor Fractals Help"), help);

  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key Escape"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(TopLevelNamed(viewer_, "Qor Fractals Help"), help);
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(help) + " key alt+F4"), 0);
  EXPECT_TRUE(WaitFor([&] { return TopLevelNamed(viewer_, "Qor Fractals Help") == 0; },
                      kPatience));
}

// With no window manager, a click on the dialog after Help opened takes
// the keyboard back from the help window: the keys typed next reach the
// dialog, whose Escape ends it. Its caption shows which window has the
// keyboard: inactive (white) while the help window has it, active (dark
// blue) again after the click.
TEST_F(QorscrDisplayTest, AClickOnTheDialogTakesTheKeyboardFromTheHelpWindow) {
  StartSaver({"/c"});
  ASSERT_TRUE(WaitFor([&] { return TopLevelNamed(viewer_, "Qor Setup") != 0; }, kPatience))
      << saver_.Errors();
  const Window setup = TopLevelNamed(viewer_, "Qor Setup");
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key alt+h"), 0);
  const auto focused = [&](Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(viewer_, &focus, &revert);
    return focus == window;
  };
  Window help = 0;
  ASSERT_TRUE(WaitFor([&] {
    help = TopLevelNamed(viewer_, "Qor Fractals Help");
    return help != 0 && focused(help);
  }, kPatience)) << saver_.Errors();
  const auto caption = [&] {
    // Near the right end of the caption bar, clear of the title.
    XWindowAttributes place{};
    if (!TopLevelShown(viewer_, "Qor Setup", place)) return 0u;
    return Shot().At(place.x + place.width - 12, place.y + 8);
  };
  EXPECT_TRUE(WaitFor([&] { return caption() == 0xFFFFFFu; }, kPatience))
      << std::hex << caption();

  // On the dialog's caption, away from its buttons.
  ASSERT_EQ(Xdotool("mousemove --sync --window " + std::to_string(setup) + " 60 8 click 1"), 0);
  ASSERT_TRUE(WaitFor([&] { return focused(setup); }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return caption() == 0x000080u; }, kPatience))
      << std::hex << caption();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(TopLevelNamed(viewer_, "Qor Fractals Help"), help);
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(help) + " key alt+F4"), 0);
}

}  // namespace
}  // namespace qor::testing
