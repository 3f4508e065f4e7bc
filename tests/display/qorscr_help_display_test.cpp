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
  ASSERT_TRUE(WaitFor([&] { return ViewableWindowNamed(viewer_, "Qor Setup") != 0; }, kPatience))
      << saver_.Errors();
  const Window setup = ViewableWindowNamed(viewer_, "Qor Setup");
  // Help's mnemonic, as the keyboard gives it.
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key alt+h"), 0);
  ASSERT_TRUE(WaitFor([&] { return ViewableWindowNamed(viewer_, "Qor Fractals Help") != 0; },
                      kPatience))
      << saver_.Errors();
  const Window help = ViewableWindowNamed(viewer_, "Qor Fractals Help");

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
  EXPECT_EQ(ViewableWindowNamed(viewer_, "Qor Fractals Help"), help);

  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(setup) + " key Escape"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(ViewableWindowNamed(viewer_, "Qor Fractals Help"), help);
  ASSERT_EQ(Xdotool("windowfocus --sync " + std::to_string(help) + " key alt+F4"), 0);
  EXPECT_TRUE(WaitFor([&] { return ViewableWindowNamed(viewer_, "Qor Fractals Help") == 0; },
                      kPatience));
}

}  // namespace
}  // namespace qor::testing
