// SPDX-License-Identifier: MIT
// The screen-saver contract's corners under Wine: a dialog asked for by
// another program's window is modal to it and centred over it, another
// program taking the activation ends the saver, and a preview without a
// window ends without a word.
#include <algorithm>
#include <string>

#include "tests/wine/wine_fixture.h"

namespace qor::testing {
namespace {

constexpr int kOwnerX = 40, kOwnerY = 60, kOwnerWidth = 420, kOwnerHeight = 360;

class WineContractTest : public WineSaverTest {
 protected:
  // preview_window.exe standing in for the display settings' dialog; its
  // handle as the command line writes it.
  std::string StartOwner() {
    StartWindows(owner_, "preview_window.exe",
                 {std::to_string(kOwnerX), std::to_string(kOwnerY), std::to_string(kOwnerWidth),
                  std::to_string(kOwnerHeight), WindowsPath(windowsDir_.PathOf("stop"))});
    std::string handle;
    EXPECT_TRUE(WaitFor(
        [&] {
          const std::string out = owner_.Output();
          if (out.find('\n') == std::string::npos) return false;
          handle = out.substr(0, out.find_first_of("\r\n"));
          return true;
        },
        kPatience))
        << owner_.Errors();
    return handle;
  }
  // The lines the owner printed after its handle.
  std::string OwnerSays() {
    std::string out = owner_.Output();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out.substr(out.find('\n') + 1);
  }
  void EndOwner() {
    windowsDir_.WriteFile("stop", "");
    ExpectExitCode(owner_, 0);
  }
  // The viewable top-level X window named `title`, with its place.
  bool FindWindow(const std::string& title, XWindowAttributes& found) {
    if (!viewer_) viewer_ = XOpenDisplay(server_.Name().c_str());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!viewer_ || !XQueryTree(viewer_, DefaultRootWindow(viewer_), &root, &parent, &children,
                                &count))
      return false;
    bool seen = false;
    for (unsigned i = 0; i < count && !seen; ++i) {
      char* name = nullptr;
      if (XFetchName(viewer_, children[i], &name) && name) {
        seen = title == name && XGetWindowAttributes(viewer_, children[i], &found) &&
               found.map_state == IsViewable;
        XFree(name);
      }
    }
    if (children) XFree(children);
    return seen;
  }

  ChildProcess owner_;
};

// /c:HWND: the owner is disabled while the setup dialog is open, and
// enabled again when it closes.
TEST_F(WineContractTest, TheSetupDialogIsModalToItsOwner) {
  const std::string owner = StartOwner();
  StartWindows(saver_, "qorscr.scr", {"/c:" + owner});
  WaitForKeyboard("Qor Setup");
  EXPECT_TRUE(WaitFor([&] { return OwnerSays() == "disabled\n"; }, kPatience)) << OwnerSays();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(saver_, 0);
  EXPECT_TRUE(WaitFor([&] { return OwnerSays() == "disabled\nenabled\n"; }, kPatience))
      << OwnerSays();
  EndOwner();
}

// /a HWND: the change-password dialog opens centred over its owner, which
// it disables meanwhile.
TEST_F(WineContractTest, TheChangePasswordDialogIsCentredOverItsOwner) {
  const std::string owner = StartOwner();
  StartWindows(saver_, "qorscr.scr", {"/a", owner});
  WaitForKeyboard("Change Password");
  XWindowAttributes dialog{};
  ASSERT_TRUE(FindWindow("Change Password", dialog));
  EXPECT_EQ(dialog.x, (2 * kOwnerX + kOwnerWidth - dialog.width) / 2);
  EXPECT_EQ(dialog.y, (2 * kOwnerY + kOwnerHeight - dialog.height) / 2);
  EXPECT_TRUE(WaitFor([&] { return OwnerSays() == "disabled\n"; }, kPatience)) << OwnerSays();
  ASSERT_EQ(Xdotool("key Escape"), 0);
  ExpectExitCode(saver_, 0);
  EndOwner();
}

// Another program's window coming up over the running saver takes the
// activation, which ends the saver as a key would.
TEST_F(WineContractTest, AnotherProgramTakingTheActivationEndsTheSaver) {
  StartWindows(saver_, "qorscr.scr", {"/s"});
  WaitForKeyboard("ScreenSaver");
  StartOwner();
  ExpectExitCode(saver_, 0);
  EndOwner();
}

// A preview asked for a window that is not there ends at once with no
// message box: the display settings start previews on their own.
TEST_F(WineContractTest, APreviewWithoutItsWindowEndsSilently) {
  StartWindows(saver_, "qorscr.scr", {"/p", "12345"});
  ExpectExitCode(saver_, 1);
  XWindowAttributes any{};
  EXPECT_FALSE(FindWindow("Qor Fractals", any));
}

// The preview as Windows draws it, a child window of the given one
// (QORSCR_PREVIEW_AS_CHILD, since Wine shows no child window of another
// program): it is made as one and ends with that window.
TEST_F(WineContractTest, ThePreviewAsAChildWindowEndsWithItsParent) {
  const std::string owner = StartOwner();
  environment_ = {"QORSCR_PREVIEW_AS_CHILD=1"};
  StartWindows(saver_, "qorscr.scr", {"/p", owner});
  EXPECT_TRUE(WaitFor([&] { return OwnerSays() == "child\n" || !saver_.Running(); }, kPatience))
      << OwnerSays();
  ASSERT_TRUE(saver_.Running()) << saver_.Errors();
  EndOwner();
  ExpectExitCode(saver_, 0);
}

// At 150% (144 dots an inch) every pixel of the dialogs is two screen
// pixels each way: the nearest whole scale.
TEST_F(WineContractTest, AtOneHundredAndFiftyPercentDialogsAreTwiceTheSize) {
  XWindowAttributes plain{}, scaled{};
  for (XWindowAttributes* size : {&plain, &scaled}) {
    StartWindows(saver_, "qorscr.scr", {"/c"});
    WaitForKeyboard("Qor Setup");
    EXPECT_TRUE(FindWindow("Qor Setup", *size));
    ASSERT_EQ(Xdotool("key Escape"), 0);
    ExpectExitCode(saver_, 0);
    if (size == &plain) {
      ASSERT_EQ(RunInWine({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                           "/t", "REG_DWORD", "/d", "144", "/f"}),
                0);
    }
  }
  // The prefix is shared: back to 96.
  EXPECT_EQ(RunInWine({"reg", "delete", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/f"}),
            0);
  EXPECT_EQ(scaled.width, 2 * plain.width);
  EXPECT_EQ(scaled.height, 2 * plain.height);
}

}  // namespace
}  // namespace qor::testing
