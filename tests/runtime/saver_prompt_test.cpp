// A protected saver with a stand-in for the unlock prompt: what a cancelled
// prompt leaves behind, and what brings the prompt back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/windows.h"
#include "saver/unlock_prompt.h"
#include "tests/runtime/saver_harness.h"

namespace qor::saver::testing {
namespace {

// Each call of the stand-in: where the pointer stood, the cursor count, and
// whether the arrow is the current cursor.
std::string g_calls;

// The first prompt is cancelled, the second cannot be run (IDCANCEL without
// `cancelled`), the third is answered with the right password.
int StandInPrompt(ScreenSaverWindow& window) {
  POINT at{};
  GetCursorPos(&at);
  g_calls += "(" + std::to_string(at.x) + "," + std::to_string(at.y) + " count " +
             std::to_string(qor::user::CursorDisplayCount()) +
             (GetCursor() == LoadCursor(0, IDC_ARROW) ? " arrow)" : " other)");
  const size_t calls = static_cast<size_t>(std::count(g_calls.begin(), g_calls.end(), '('));
  if (calls == 1) window.cancelled = true;
  return calls >= 3 ? IDOK : IDCANCEL;
}

TEST(SaverPrompt, CancelledPromptKeepsTheSaverAndTheNextMoveIsIgnoredAgain) {
  g_calls.clear();
  SetUnlockPromptForTests(&StandInPrompt);
  UseProbe probe([](ProbeWindow& window, int step) {
    if (step == 1) window.pwProtected = true;
  });
  // A key opens the first prompt; after it, one move is ignored and the
  // second brings the prompt back; after that one, a key brings it back.
  const int exitCode = RunSaver(
      "wait 100\nkey A\nwait 100\nmove 10 10\nwait 100\nmove 11 11\nwait 100\nkey B\n"
      "wait 2000\nmove 320 240\n");
  SetUnlockPromptForTests(nullptr);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(g_calls, "(320,240 count 0 arrow)(11,11 count 0 arrow)(11,11 count 0 arrow)");
  EXPECT_EQ(ProbeWindow::log.cursorCountDisposed, 0);
}

TEST(SaverPrompt, UnprotectedSaverNeverAsks) {
  g_calls.clear();
  SetUnlockPromptForTests(&StandInPrompt);
  UseProbe probe(nullptr);
  const int exitCode = RunSaver("wait 100\nkey A\nwait 2000\nmove 320 240\n");
  SetUnlockPromptForTests(nullptr);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(g_calls, "");
}

}  // namespace
}  // namespace qor::saver::testing
