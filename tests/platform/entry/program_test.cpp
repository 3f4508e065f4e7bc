// SPDX-License-Identifier: MIT
// The program entry: the command line, exit codes, fresh state every run.
#include "platform/entry/entry.h"
#include "tests/platform/layer_fixture.h"

namespace qor::testing {
namespace {

// Runs small program entries under RunEntryWithHost and checks the command line they get, the exit
// code that comes back and what survives between runs. The globals here outlive a run, unlike the
// window classes, windows and cursor count, so an entry can leave its arguments or an old handle
// for later checks. Each run takes ownership of its own host.
std::string seenCommandLine;
int seenShow = -1;
// Zero means no earlier run, which makes LeaveAWindowAndExit skip its check for a stale window.
HWND firstRunWindow = 0;

int RecordArgs(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  seenCommandLine = commandLine;
  seenShow = show;
  EXPECT_EQ(instance, GetModuleHandle(nullptr));
  EXPECT_EQ(previous, 0);
  return 7;
}

LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int LeaveAWindowAndExit(HINSTANCE, HINSTANCE, LPSTR, int) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Plain;
  wc.lpszClassName = "Left";
  // Each run starts without the classes and windows of the one before.
  EXPECT_NE(RegisterClass(&wc), 0);
  if (firstRunWindow) {
    EXPECT_FALSE(IsWindow(firstRunWindow));
  }
  firstRunWindow = CreateWindow("Left", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // The display count starts at 0, so one hide gives -1; a count carried over from the earlier run
  // would give -2.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  // Does not return, which is why the function has no return statement; 4 becomes the run's exit
  // code.
  qor::kernel::ExitProgram(4);
}

std::unique_ptr<qor::host::Host> Screen() {
  return std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{});
}

TEST(ProgramTest, CommandLineIsTheArgumentsJoinedByBlanks) {
  // No quoting is added: the argument "a b" ends up looking like two separate ones.
  EXPECT_EQ(qor::entry::RunEntryWithHost(&RecordArgs, Screen(), {"/c", "-x", "a b"}), 7);
  EXPECT_EQ(seenCommandLine, "/c -x a b");
  EXPECT_EQ(seenShow, SW_SHOWNORMAL);
  EXPECT_EQ(qor::entry::RunEntryWithHost(&RecordArgs, Screen(), {}), 7);
  EXPECT_EQ(seenCommandLine, "");
}

TEST(ProgramTest, ExitProgramEndsTheRunAndTheNextStartsFresh) {
  firstRunWindow = 0;
  EXPECT_EQ(qor::entry::RunEntryWithHost(&LeaveAWindowAndExit, Screen(), {}), 4);
  EXPECT_EQ(qor::entry::RunEntryWithHost(&LeaveAWindowAndExit, Screen(), {}), 4);
}

TEST(ProgramTest, ScriptEndAndTerminateEventGiveTheirCodes) {
  // A headless host told to end: the loop's PeekMessage ends the program.
  auto host = std::make_unique<qor::host::HeadlessHost>(qor::host::ScreenInfo{});
  qor::host::InputEvent end;
  end.kind = qor::host::EventKind::kTerminate;
  end.exitCode = 9;
  host->PushEvent(end);
  auto loop = [](HINSTANCE, HINSTANCE, LPSTR, int) -> int {
    MSG m;
    // The loop has no exit of its own, so the 9 can come only from the terminate event queued
    // above.
    for (;;) PeekMessage(&m, 0, 0, 0, PM_REMOVE);
  };
  // The unary plus turns the captureless lambda into a plain function pointer.
  EXPECT_EQ(qor::entry::RunEntryWithHost(+loop, std::move(host), {}), 9);
}

TEST(ProgramTest, TheSystemClassesExistBeforeTheFirstWindow) {
  auto makeButton = [](HINSTANCE, HINSTANCE, LPSTR, int) -> int {
    HWND button = CreateWindow("button", "OK", WS_POPUP | BS_PUSHBUTTON, 0, 0, 40, 14, 0, 0, 0,
                               nullptr);
    return button != 0 ? 1 : 0;
  };
  EXPECT_EQ(qor::entry::RunEntryWithHost(+makeButton, Screen(), {}), 1);
}

TEST(ProgramTest, HeapQueriesFollowTheOverride) {
  setenv("QORSCR_HEAP", "123456", 1);
  EXPECT_EQ(GetFreeSpace(0), 123456u);
  EXPECT_EQ(GlobalCompact(0), 123456u);
  unsetenv("QORSCR_HEAP");
  EXPECT_GT(GetFreeSpace(0), 0u);
}

TEST(ProgramTest, ExhaustedAllocationEndsWith203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer answers such an allocation itself";
#endif
  auto allocateTooMuch = [](HINSTANCE, HINSTANCE, LPSTR, int) -> int {
    // Volatile on the pointer and the size keeps the compiler from dropping the allocation or
    // judging its size at compile time.
    static char* volatile kept = nullptr;
    volatile size_t huge = SIZE_MAX / 2;
    kept = new char[huge];
    return kept[0];
  };
  // The statement runs in a child process, so its exit doesn't end the test program; the anchored
  // pattern allows nothing else on stderr.
  EXPECT_EXIT(qor::entry::RunEntryWithHost(+allocateTooMuch, Screen(), {}),
              ::testing::ExitedWithCode(203), "^entry_test: out of memory\n$");
}

}  // namespace
}  // namespace qor::testing
