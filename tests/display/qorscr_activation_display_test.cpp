// SPDX-License-Identifier: MIT
// Another program taking the keyboard from the running saver (a window of
// its own popping up and taking the focus) ends it, as on Windows.
#include "tests/display/qorscr_fixture.h"
#include "tests/support/keyboard_probe.h"

namespace qor::testing {
namespace {

TEST_F(QorscrDisplayTest, AnotherProgramTakingTheKeyboardEndsTheSaver) {
  StartSaver();
  WaitForSaverWindow();
  // The saver holds the keyboard once its grab is there.
  ASSERT_TRUE(WaitFor(
      [&] { return ProbeKeyboardGrab(viewer_) == AlreadyGrabbed; }, kPatience));
  const Window popup = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 10, 10, 100, 50,
                                           0, 0, 0xFFFFFF);
  XMapRaised(viewer_, popup);
  XSync(viewer_, False);
  ASSERT_TRUE(WaitFor(
      [&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(viewer_, popup, &attributes) &&
               attributes.map_state == IsViewable;
      },
      kPatience));
  XSetInputFocus(viewer_, popup, RevertToPointerRoot, CurrentTime);
  XSync(viewer_, False);
  ExpectExitCode(0);
  XDestroyWindow(viewer_, popup);
}

}  // namespace
}  // namespace qor::testing
