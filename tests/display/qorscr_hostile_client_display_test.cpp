// SPDX-License-Identifier: MIT
// The protected saver under Xvfb against another client of the display:
// its window unmapped or destroyed comes back with its grabs, a keyboard
// another client holds is taken once it is free (and no prompt opens
// until then), and XKillClient ends it as losing the display does.
#include <cstring>
#include <string>

#include "password/password_digest.h"
#include "tests/display/qorscr_fixture.h"
#include "tests/support/keyboard_probe.h"

namespace qor::testing {
namespace {

constexpr char kSaver[] = "ScreenSaver";
constexpr char kPrompt[] = "Qor Screen Saver";

class HostileClientTest : public QorscrDisplayTest {
 protected:
  void SetUp() override {
    QorscrDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    char stored[64] = "secret";
    password::ScramblePassword(stored, stored);
    WriteSettings({"MaxPoints=1000", "Drawing Color=65535", "Random Color=0", "Morph Steps=5",
                   "Timer Interval=600", "Random Mutations=1", "PWProtected=1",
                   std::string("Password=") + stored});
  }

  // Whether another client (the saver) holds the keyboard: a grab of our
  // own is refused. One that succeeds is let go at once.
  bool KeyboardTaken() { return ProbeKeyboardGrab(viewer_) == AlreadyGrabbed; }

  // The saver's window back and holding the keyboard, other than `before`.
  void ExpectSaverBackWithItsGrab(Window before, bool sameWindow) {
    EXPECT_TRUE(WaitFor(
        [&] {
          const Window now = TopLevelNamed(viewer_, kSaver);
          return now != 0 && (now == before) == sameWindow && KeyboardTaken();
        },
        kPatience))
        << saver_.Errors();
    EXPECT_TRUE(saver_.Running());
  }

  void ExpectPromptShown(bool shown) {
    XWindowAttributes a{};
    EXPECT_TRUE(WaitFor([&] { return TopLevelShown(viewer_, kPrompt, a) == shown; }, kPatience));
  }

  void UnlockWithThePassword() {
    ASSERT_EQ(Xdotool("key a"), 0);
    ExpectPromptShown(true);
    ASSERT_EQ(Xdotool("type secret"), 0);
    ASSERT_EQ(Xdotool("key Return"), 0);
    ExpectExitCode(0);
  }
};

TEST_F(HostileClientTest, UnmappedOrDestroyedTheSaverComesBackWithItsGrabs) {
  StartSaver();
  WaitForSaverWindow();
  const Window first = TopLevelNamed(viewer_, kSaver);
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(WaitFor([&] { return KeyboardTaken(); }, kPatience));

  XUnmapWindow(viewer_, first);
  XSync(viewer_, False);
  ExpectSaverBackWithItsGrab(first, true);

  XDestroyWindow(viewer_, first);
  XSync(viewer_, False);
  ExpectSaverBackWithItsGrab(first, false);
  // Still protected: only the password ends it.
  UnlockWithThePassword();
}

TEST_F(HostileClientTest, AKeyboardAnotherClientHoldsIsTakenOnceFreeAndNoPromptBefore) {
  ASSERT_EQ(XGrabKeyboard(viewer_, DefaultRootWindow(viewer_), False, GrabModeAsync,
                          GrabModeAsync, CurrentTime),
            GrabSuccess);
  XSync(viewer_, False);
  StartSaver();
  WaitForSaverWindow();
  ASSERT_TRUE(WaitFor([&] { return saver_.Errors().find("could not grab the keyboard") !=
                                   std::string::npos; },
                      kPatience));
  // A wake-up now would send the password to this client: none counts.
  ASSERT_EQ(Xdotool("mousemove 100 100"), 0);
  ASSERT_EQ(Xdotool("mousemove 300 300"), 0);
  XWindowAttributes a{};
  EXPECT_FALSE(WaitFor([&] { return TopLevelShown(viewer_, kPrompt, a); }, 1.0));

  XUngrabKeyboard(viewer_, CurrentTime);
  XSync(viewer_, False);
  EXPECT_TRUE(WaitFor([&] { return KeyboardTaken(); }, kPatience));
  UnlockWithThePassword();
  // Said once, however often it was tried.
  const std::string errors = saver_.Errors();
  EXPECT_EQ(errors.find("could not grab the keyboard"), errors.rfind("could not grab the keyboard"))
      << errors;
}

TEST_F(HostileClientTest, XKillClientEndsItAsLosingTheDisplayDoes) {
  StartSaver();
  WaitForSaverWindow();
  XKillClient(viewer_, TopLevelNamed(viewer_, kSaver));
  XSync(viewer_, False);
  ExpectExitCode(1);
  EXPECT_NE(saver_.Errors().find("lost the connection to the X display"), std::string::npos);
}

}  // namespace
}  // namespace qor::testing
