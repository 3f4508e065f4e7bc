// SPDX-License-Identifier: MIT
// A protected saver and its unlock prompt, answered through the input
// script: what a cancelled prompt leaves behind, and what brings the prompt
// back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/user/testing.h"
#include "platform/windows.h"
#include "tests/saver/saver_harness.h"

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

// The password field of the prompt.
constexpr int kPasswordField = 107;

// Each prompt as it opened: where the pointer stood, the cursor count,
// whether the arrow is the current cursor, and whether the saver window
// owns the prompt.
struct PromptLog {
  std::string prompts;
  bool open = false;
};

// Writes down every prompt, at the first frame it is open.
std::unique_ptr<host::HeadlessHost> WatchedScreen(std::string_view script, PromptLog& log) {
  auto screen = Screen640(script);
  screen->SetFrameObserver([&log] {
    const HWND active = GetActiveWindow();
    const bool open = active != 0 && GetDlgItem(active, kPasswordField) != 0;
    if (open && !log.open) {
      POINT at{};
      GetCursorPos(&at);
      const HWND owner = GetWindow(active, GW_OWNER);
      char ownerTitle[32] = {};
      GetWindowText(owner, ownerTitle, sizeof ownerTitle);
      log.prompts += "(" + std::to_string(at.x) + "," + std::to_string(at.y) + " count " +
                     std::to_string(qor::user::testing::CursorDisplayCount()) +
                     (GetCursor() == LoadCursor(0, IDC_ARROW) ? " arrow" : " other") +
                     " owner " + ownerTitle + ")";
    }
    log.open = open;
  });
  return screen;
}

TEST(SaverPrompt, CancelledPromptKeepsTheSaverAndTheNextMoveIsIgnoredAgain) {
  PromptLog log;
  UseProbe probe([](ProbeWindow& window, int step) {
    if (step == 1) window.pwProtected = true;
  });
  // A key opens the first prompt and Escape cancels it; after it, one move
  // is ignored and the second brings the prompt back; Escape again, and a key
  // brings it back once more; Enter answers it and the saver ends.
  const int exitCode = RunSaver(WatchedScreen(
      "wait 100\nkey A\nwait 100\nkey Escape\nwait 100\nmove 10 10\nwait 100\nmove 11 11\n"
      "wait 100\nkey Escape\nwait 100\nkey B\nwait 100\nkey Return\n"
      "wait 2000\nmove 320 240\n",
      log));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(log.prompts,
            "(320,240 count 0 arrow owner ScreenSaver)(11,11 count 0 arrow owner ScreenSaver)"
            "(11,11 count 0 arrow owner ScreenSaver)");
  EXPECT_EQ(ProbeWindow::log.cursorCountDisposed, 0);
}

// The prompt's system menu, opened with Alt+Space over the saver: its
// Close cancels the prompt as Escape does.
TEST(SaverPrompt, TheSystemMenusCloseCancelsThePrompt) {
  PromptLog log;
  UseProbe probe([](ProbeWindow& window, int step) {
    if (step == 1) window.pwProtected = true;
  });
  const int exitCode = RunSaver(WatchedScreen(
      "wait 100\nkey A\nwait 100\nkey Alt+space\nwait 100\nkey c\nwait 100\nkey B\n"
      "wait 100\nkey Return\nwait 2000\nmove 320 240\n",
      log));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(log.prompts,
            "(320,240 count 0 arrow owner ScreenSaver)(320,240 count 0 arrow owner ScreenSaver)");
}

TEST(SaverPrompt, UnprotectedSaverNeverAsks) {
  PromptLog log;
  UseProbe probe(nullptr);
  const int exitCode = RunSaver(WatchedScreen("wait 100\nkey A\nwait 2000\nmove 320 240\n", log));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(log.prompts, "");
}

}  // namespace
}  // namespace qor::saver
