// SPDX-License-Identifier: MIT
// The setup dialog under Xvfb: qorscr -c as a user runs it, driven with
// xdotool: a window of its own with the module's icon, its dropped list a
// pop-up above it, its modal dialogs transient for it, and what is typed
// into it in CONTROL.INI after OK.
// The fixture brings GoogleTest before Xlib, whose macros would clash.
#include "tests/display/qorscr_fixture.h"
// clang-format off
#include <X11/Xutil.h>
// clang-format on

#include <string>

#include "password/password_digest.h"

namespace qor::testing {
namespace {

bool HasFocus(Display* display, Window window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return window != 0 && focus == window;
}

// A viewable override-redirect window stacked above `below`.
bool PopupAbove(Display* display, Window below) {
  Window root, parent;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  bool passed = false, found = false;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes a;
    if (children[i] == below) passed = true;
    else if (passed && XGetWindowAttributes(display, children[i], &a) && a.override_redirect &&
             a.map_state == IsViewable) {
      found = true;
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

class QorscrSetupDisplayTest : public QorscrDisplayTest {
 protected:
  // Waits until the window named `title` shows and has the keyboard.
  Window AwaitFocused(const char* title) {
    Window window = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          window = TopLevelNamed(viewer_, title);
          return (window != 0 && HasFocus(viewer_, window)) || !saver_.Running();
        },
        kPatience))
        << title << " " << window << " focus " << [&] {
             Window focus = 0;
             int revert = 0;
             XGetInputFocus(viewer_, &focus, &revert);
             return focus;
           }();
    EXPECT_TRUE(saver_.Running()) << saver_.Errors();
    return window;
  }

  std::string Profile() const { return windowsDir_.ReadFile("CONTROL.INI"); }
};

TEST_F(QorscrSetupDisplayTest, EverySettingChangedThroughTheDialogReachesTheProfile) {
  StartSaver({"-c"});
  const Window setup = AwaitFocused("Qor Setup");
  ASSERT_NE(setup, 0u);
  // A window of its own, named for the program, with the module's icon.
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(viewer_, setup, &hint));
  EXPECT_STREQ(hint.res_class, "Qorscr");
  XFree(hint.res_name);
  XFree(hint.res_class);
  Atom type;
  int format;
  unsigned long items = 0, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(viewer_, setup, XInternAtom(viewer_, "_NET_WM_ICON", False), 0, 2, False,
                     AnyPropertyType, &type, &format, &items, &after, &data);
  ASSERT_EQ(items, 2u);
  EXPECT_EQ(reinterpret_cast<long*>(data)[0], 32);
  EXPECT_EQ(reinterpret_cast<long*>(data)[1], 32);
  XFree(data);

  // The number of points has the focus with its text selected: typed over.
  ASSERT_EQ(Xdotool("type 5000"), 0);
  // Tab past the random-colour button to the colour list; the dropped list
  // is a pop-up above the dialog; Down and Return choose red.
  ASSERT_EQ(Xdotool("key Tab Tab alt+Down"), 0);
  ASSERT_TRUE(WaitFor([&] { return PopupAbove(viewer_, setup); }, kPatience));
  ASSERT_EQ(Xdotool("key Down Return"), 0);
  ASSERT_TRUE(WaitFor([&] { return !PopupAbove(viewer_, setup); }, kPatience));
  // On past the mutations box: each field is selected as Tab reaches it.
  ASSERT_EQ(Xdotool("key Tab Tab"), 0);
  ASSERT_EQ(Xdotool("type 9"), 0);
  ASSERT_EQ(Xdotool("key Tab"), 0);
  ASSERT_EQ(Xdotool("type 30"), 0);
  // Set Password: no password is stored, so CHPWD2, above its owner.
  ASSERT_EQ(Xdotool("key alt+s"), 0);
  const Window change = AwaitFocused("Change Password");
  ASSERT_NE(change, 0u);
  Window transientFor = 0;
  EXPECT_TRUE(XGetTransientForHint(viewer_, change, &transientFor));
  EXPECT_EQ(transientFor, setup);
  ASSERT_EQ(Xdotool("type Fern"), 0);
  ASSERT_EQ(Xdotool("key Tab"), 0);
  ASSERT_EQ(Xdotool("type Fern"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  AwaitFocused("Qor Setup");
  // Back in the points field, Return is the default button, OK.
  ASSERT_EQ(Xdotool("key alt+n Return"), 0);
  ExpectExitCode(0);
  char digest[64] = "Fern";
  password::ScramblePassword(digest, digest);
  EXPECT_EQ(Profile(), "[Screen Saver.Qor Fractals]\r\nMaxPoints=5000\r\nDrawing Color=255\r\n"
                       "Random Color=0\r\nMorph Steps=9\r\nTimer Interval=30\r\n"
                       "Random Mutations=1\r\nPWProtected=0\r\nPassword=" +
                           std::string(digest) + "\r\n");
}

TEST_F(QorscrSetupDisplayTest, ABadNumberIsReportedAndNothingIsWritten) {
  const std::string before = Profile();
  StartSaver({"-c"});
  ASSERT_NE(AwaitFocused("Qor Setup"), 0u);
  ASSERT_EQ(Xdotool("type 0"), 0);
  ASSERT_EQ(Xdotool("key Return"), 0);
  const Window box = AwaitFocused("Error");
  ASSERT_NE(box, 0u);
  ASSERT_EQ(Xdotool("key Return"), 0);
  AwaitFocused("Qor Setup");
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(0);
  EXPECT_EQ(Profile(), before);
}
}  // namespace
}  // namespace qor::testing
