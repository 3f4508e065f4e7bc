// SPDX-License-Identifier: MIT
// The password-protected saver under Xvfb: the unlock prompt takes the
// keys while the saver keeps its grabs, the saver stays above every other
// client, and embedded in a daemon's window it never asks.
#include <signal.h>

#include <cstring>
#include <string>

#include "password/password_digest.h"
#include "tests/display/qorscr_fixture.h"

namespace qor::testing {
namespace {

constexpr char kPrompt[] = "Qor Screen Saver";
constexpr char kMessage[] = "Screen Saver";
constexpr uint32_t kMagenta = 0xFF00FF;  // neither the saver nor its dialogs show it

std::string StoredForm(const char* typed) {
  char buffer[64] = {};
  std::strncpy(buffer, typed, sizeof buffer - 1);
  password::ScramblePassword(buffer, buffer);
  return buffer;
}

class ProtectedSaverTest : public QorscrDisplayTest {
 protected:
  // "secret" is the password; a new picture every second.
  void SetUp() override {
    QorscrDisplayTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSettings({"MaxPoints=1000", "Drawing Color=65535", "Random Color=0", "Morph Steps=5",
                   "Timer Interval=1", "Random Mutations=1", "PWProtected=1",
                   "Password=" + StoredForm("secret")});
  }

  bool Shown(const char* title) {
    XWindowAttributes a{};
    return TopLevelShown(viewer_, title, a);
  }

  void WaitUntilShown(const char* title, bool shown) {
    ASSERT_TRUE(WaitFor([&] { return Shown(title) == shown || !saver_.Running(); }, kPatience))
        << title;
    ASSERT_TRUE(saver_.Running()) << saver_.Errors();
  }

  // A window of another client, override-redirect so that no manager
  // would place it: magenta, over the middle of the screen.
  Window MapForeignWindow() {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kMagenta;
    const Window w = XCreateWindow(viewer_, DefaultRootWindow(viewer_), kWidth / 2 - 200,
                                   kHeight / 2 - 150, 400, 300, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(viewer_, w);
    XSync(viewer_, False);
    return w;
  }

  // The names of the root's viewable children, top first ("?" for none).
  std::vector<std::string> StackTopFirst() {
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<std::string> names;
    XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children, &count);
    for (unsigned i = count; i-- > 0;) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(viewer_, children[i], &a) || a.map_state != IsViewable) continue;
      char* name = nullptr;
      const bool named = XFetchName(viewer_, children[i], &name) && name != nullptr;
      names.push_back(named ? name : "?");
      if (named) XFree(name);
    }
    if (children != nullptr) XFree(children);
    return names;
  }
};

bool Shows(const Screenshot& shot, uint32_t colour) {
  for (uint32_t p : shot.pixels) {
    if (p == colour) return true;
  }
  return false;
}

TEST_F(ProtectedSaverTest, ThePromptTakesTheKeysAndNoOtherClientGetsThem) {
  // A window of another client with the keyboard focus, listening for keys.
  const Window witness =
      XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 10, 10, 100, 100, 0, 0, 0x808080);
  XSelectInput(viewer_, witness, KeyPressMask | KeyReleaseMask);
  XMapWindow(viewer_, witness);
  XSync(viewer_, False);
  ASSERT_TRUE(WaitFor(
      [&] {
        XSetInputFocus(viewer_, witness, RevertToPointerRoot, CurrentTime);
        XSync(viewer_, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(viewer_, &focus, &revert);
        return focus == witness;
      },
      kPatience));
  // It does get what is typed while the saver is not running.
  ASSERT_EQ(Xdotool("key b"), 0);
  XEvent event;
  ASSERT_TRUE(
      WaitFor([&] { return XCheckWindowEvent(viewer_, witness, KeyPressMask, &event) == True; },
              kPatience));
  XSync(viewer_, False);
  while (XCheckWindowEvent(viewer_, witness, KeyPressMask | KeyReleaseMask, &event)) {
  }

  StartSaver();
  WaitForSaverWindow();
  ASSERT_EQ(Xdotool("key a"), 0);
  WaitUntilShown(kPrompt, true);
  ASSERT_EQ(Xdotool("type secreT"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  WaitUntilShown(kMessage, true);
  EXPECT_TRUE(Shown(kPrompt));
  // Return closes the message; the prompt is still there.
  ASSERT_EQ(Xdotool("key Return"), 0);
  WaitUntilShown(kMessage, false);
  EXPECT_TRUE(Shown(kPrompt));
  // Escape goes back to the running saver, which goes on morphing.
  ASSERT_EQ(Xdotool("key Escape"), 0);
  WaitUntilShown(kPrompt, false);
  const Screenshot before = Shot();
  EXPECT_TRUE(WaitFor([&] { return Shot().pixels != before.pixels; }, kPatience));
  // The right password ends it.
  ASSERT_EQ(Xdotool("key a"), 0);
  WaitUntilShown(kPrompt, true);
  ASSERT_EQ(Xdotool("type secret"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  ExpectExitCode(0);

  XSync(viewer_, False);
  int keys = 0;
  while (XCheckWindowEvent(viewer_, witness, KeyPressMask | KeyReleaseMask, &event)) ++keys;
  EXPECT_EQ(keys, 0);
}

TEST_F(ProtectedSaverTest, AWindowOfAnotherClientOverTheSaverIsCoveredAgain) {
  StartSaver();
  WaitForSaverWindow();
  const Window foreign = MapForeignWindow();
  using Stack = std::vector<std::string>;
  EXPECT_TRUE(WaitFor([&] { return StackTopFirst().front() == "ScreenSaver"; }, kPatience));
  EXPECT_TRUE(WaitFor([&] { return !Shows(Shot(), kMagenta); }, kPatience));

  // With the prompt up, the saver goes back under the prompt, above the
  // other window.
  ASSERT_EQ(Xdotool("key a"), 0);
  WaitUntilShown(kPrompt, true);
  XRaiseWindow(viewer_, foreign);
  XSync(viewer_, False);
  EXPECT_TRUE(WaitFor(
      [&] {
        return StackTopFirst() == Stack{kPrompt, "ScreenSaver", "?"};
      },
      kPatience))
      << ::testing::PrintToString(StackTopFirst());
  EXPECT_TRUE(WaitFor([&] { return !Shows(Shot(), kMagenta); }, kPatience));
  ASSERT_EQ(Xdotool("type secret"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  ExpectExitCode(0);
}

TEST_F(ProtectedSaverTest, EmbeddedInTheDaemonsWindowItNeverAsks) {
  struct Case {
    const char* name;
    bool root;
  };
  for (const Case c : {Case{"-window-id", false}, Case{"-root", true}}) {
    SCOPED_TRACE(c.name);
    Window lent = 0;
    std::vector<std::string> args;
    if (c.root) {
      args = {"-root"};
    } else {
      lent = XCreateSimpleWindow(viewer_, DefaultRootWindow(viewer_), 50, 60, 320, 240, 0, 0,
                                 0xFFFFFF);
      XMapWindow(viewer_, lent);
      XSync(viewer_, False);
      args = {"-window-id", std::to_string(lent)};
    }
    StartSaver(args);
    ASSERT_TRUE(WaitFor([&] { return Shot().At(60, 70) == 0 || !saver_.Running(); }, kPatience));
    ASSERT_TRUE(saver_.Running()) << saver_.Errors();
    // Keys, buttons and moves over it: the daemon's business, not ours.
    ASSERT_EQ(Xdotool("mousemove 100 100 key a click 1 mousemove 200 200 key Return"), 0);
    EXPECT_FALSE(WaitFor([&] { return Shown(kPrompt) || !saver_.Running(); }, 0.5));
    saver_.Kill(SIGTERM);
    ExpectExitCode(128 + SIGTERM);  // closed cleanly, then ended by the signal
    if (lent != 0) XDestroyWindow(viewer_, lent);
    XSync(viewer_, False);
  }
}

}  // namespace
}  // namespace qor::testing
