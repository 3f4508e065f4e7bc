// Window objects with real windows on the headless host: attachment from the
// first message, class registration, HandleDefault's DefWindowProc, and the
// closing of the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/kernel/program_entry.h"
#include "platform/objects/application.h"
#include "platform/objects/window.h"
#include "platform/windows.h"

namespace qor::objects {
namespace {

// Checks how window objects hook up to real windows and how closing the main window tears
// everything down, inside program runs on a headless screen. RecordingWindow notes what it
// receives in g_record, and RunEntry resets that record before a run, so its contents stay
// readable after the run returns. The entry lambdas capture nothing, so results reach the test
// body through g_record or statics. One record serves every RecordingWindow of a run, which is how
// two windows can prove that the class was filled once.
struct Record {
  std::vector<UINT> messages;  // as the object received them
  bool handleKnownAtFirstMessage = false;
  bool visibleInAfterCreate = true;
  int classFills = 0;
  bool disposed = false;
};
Record g_record;

class RecordingWindow : public Window {
 public:
  RecordingWindow() : Window(nullptr, "Recording") { attr.style = WS_POPUP; }
  ~RecordingWindow() override { g_record.disposed = true; }
  void HandleDefault(Message& m) override {
    // Evaluated before the push below, so it holds for the very first message of the run only;
    // later messages can't overwrite the answer.
    if (g_record.messages.empty()) g_record.handleKnownAtFirstMessage = (hwnd == m.receiver);
    g_record.messages.push_back(m.message);
    Window::HandleDefault(m);
  }
  LPCSTR WindowClassName() override { return "RecordingWindow"; }
  void FillWindowClass(WNDCLASS& wc) override {
    Window::FillWindowClass(wc);
    ++g_record.classFills;
  }
  // The flag starts out true, so the tests expecting false also fail if this override is never
  // called.
  void AfterCreate() override { g_record.visibleInAfterCreate = IsWindowVisible(hwnd) != FALSE; }
};

int RunEntry(kernel::ProgramMain entry) {
  g_record = Record{};
  return kernel::RunEntryWithHost(
      entry, std::make_unique<host::HeadlessHost>(host::ScreenInfo{640, 480, 1, 1}), {});
}

TEST(WindowObject, AttachedFromTheFirstMessageAndClassRegisteredOnce) {
  RunEntry([](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
    Application app("Test", instance, previous, commandLine, show);
    RecordingWindow first;
    RecordingWindow second;
    EXPECT_TRUE(first.Create());
    EXPECT_TRUE(second.Create());
    EXPECT_NE(first.hwnd, second.hwnd);
    // GetWindowObject is compared through the WindowObject base, so the derived pointer is
    // converted first to compare like with like.
    EXPECT_EQ(qor::user::GetWindowObject(first.hwnd), static_cast<WindowObject*>(&first));
    return 0;
  });
  ASSERT_FALSE(g_record.messages.empty());
  EXPECT_EQ(g_record.messages.front(), WM_NCCREATE);  // nothing reached DefWindowProc first
  EXPECT_TRUE(g_record.handleKnownAtFirstMessage);
  EXPECT_FALSE(g_record.visibleInAfterCreate);
  EXPECT_EQ(g_record.classFills, 1);
}

TEST(WindowObject, HandleDefaultGivesDefWindowProcsResult) {
  LRESULT viaObject = -1;
  // A lambda that converts to a plain function pointer can't capture the local, but it can reach a
  // static; the pointer is set again on each execution of the test.
  static LRESULT* result;
  result = &viaObject;
  RunEntry([](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
    Application app("Test", instance, previous, commandLine, show);
    RecordingWindow window;
    EXPECT_TRUE(window.Create());
    // DefWindowProc answers WM_GETTEXTLENGTH with the length of the title.
    *result = SendMessage(window.hwnd, WM_GETTEXTLENGTH, 0, 0);
    return 0;
  });
  EXPECT_EQ(viaObject, 9);  // "Recording"
}

class TestApp : public Application {
 public:
  using Application::Application;
  void CreateMainWindow() override { mainWindow = new RecordingWindow(); }
};

TEST(WindowObject, StartShowsTheMainWindowAndClosingItDisposesOfItAndPostsQuit) {
  static bool shown;
  static bool quitPosted;
  static bool windowGone;
  static bool mainCleared;
  shown = quitPosted = windowGone = mainCleared = false;
  RunEntry([](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
    TestApp app("Test", instance, previous, commandLine, show);
    app.Start();
    EXPECT_EQ(app.status, 0);
    EXPECT_EQ(GetApplication(), &app);
    // Copied now because closing clears mainWindow and disposes of the object, while the handle
    // value is still needed to ask IsWindow.
    const HWND hwnd = app.mainWindow->hwnd;
    shown = IsWindowVisible(hwnd) != FALSE;
    // SendMessage returns only after the close has been handled, so the checks below see its
    // effects without a message loop.
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    mainCleared = app.mainWindow == nullptr;
    windowGone = IsWindow(hwnd) == FALSE;
    MSG msg{};
    // The filter admits WM_QUIT alone, so other messages still queued can't be mistaken for it.
    quitPosted = PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    return 0;
  });
  EXPECT_FALSE(g_record.visibleInAfterCreate);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(g_record.disposed);
  EXPECT_TRUE(mainCleared);
  EXPECT_TRUE(windowGone);
  EXPECT_TRUE(quitPosted);
}

}  // namespace
}  // namespace qor::objects
