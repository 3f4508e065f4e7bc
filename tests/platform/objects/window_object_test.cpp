// SPDX-License-Identifier: MIT
// Window objects with real windows on the headless host: attachment from the
// first message, class registration, HandleDefault's DefWindowProc, and the
// closing of the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "platform/objects/application.h"
#include "platform/objects/window.h"
#include "platform/windows.h"

namespace qor::objects {
namespace {

// Runs window objects inside a program entry on the headless host and checks their life from the
// first message to disposal. RecordingWindow writes what happens to it into g_record, which
// RunEntry clears before each run and which outlives the windows, so most expectations can follow
// after the entry has returned. Two small applications supply the main window: one that can be
// shown and closed, and one whose window is missing or cannot be made, where the observer reads
// the error box.
struct Record {
  std::vector<UINT> messages;  // as the object received them
  bool handleKnownAtFirstMessage = false;
  // Starts as true, so the false that the tests expect proves that AfterCreate ran and found the
  // window hidden.
  bool visibleInAfterCreate = true;
  int classFills = 0;
  bool disposed = false;
};
Record g_record;

class RecordingWindow : public Window {
 public:
  // The style leaves out WS_VISIBLE, so the window is created hidden and has to be shown later.
  RecordingWindow() : Window(nullptr, "Recording") { attr.style = WS_POPUP; }
  ~RecordingWindow() override { g_record.disposed = true; }
  void HandleDefault(Message& m) override {
    // Must come before the push below: the empty list is what identifies the first message.
    if (g_record.messages.empty()) g_record.handleKnownAtFirstMessage = (hwnd == m.receiver);
    g_record.messages.push_back(m.message);
    // Creation depends on this call: WM_NCCREATE arrives here too, and a result of 0 for it would
    // make the window creation fail.
    Window::HandleDefault(m);
  }
  LPCSTR WindowClassName() override { return "RecordingWindow"; }
  void FillWindowClass(WNDCLASS& wc) override {
    Window::FillWindowClass(wc);
    ++g_record.classFills;
  }
  void AfterCreate() override { g_record.visibleInAfterCreate = IsWindowVisible(hwnd) != FALSE; }
};

int RunEntry(entry::ProgramMain entry) {
  g_record = Record{};
  return entry::RunEntryWithHost(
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
    EXPECT_EQ(qor::user::GetWindowObject(first.hwnd), static_cast<WindowObject*>(&first));
    return 0;
  });
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(g_record.messages.empty());
  EXPECT_EQ(g_record.messages.front(), WM_NCCREATE);  // nothing reached DefWindowProc first
  EXPECT_TRUE(g_record.handleKnownAtFirstMessage);
  EXPECT_FALSE(g_record.visibleInAfterCreate);
  // Two windows were created but the class was filled in once: the second Create uses the class
  // that the first one registered.
  EXPECT_EQ(g_record.classFills, 1);
}

TEST(WindowObject, HandleDefaultGivesDefWindowProcsResult) {
  LRESULT viaObject = -1;
  // The entry lambda captures nothing, so it reaches the local variable through this static
  // pointer. The pointer is set on every run, since the local may have a different address each
  // time.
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
  // Statics keep their values when the test is repeated in one process, so they are cleared before
  // each run.
  shown = quitPosted = windowGone = mainCleared = false;
  RunEntry([](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
    TestApp app("Test", instance, previous, commandLine, show);
    app.Start();
    EXPECT_EQ(app.status, 0);
    EXPECT_EQ(GetApplication(), &app);
    // Copied now, because app.mainWindow is expected to be null after the close, while IsWindow
    // still needs the handle.
    const HWND hwnd = app.mainWindow->hwnd;
    shown = IsWindowVisible(hwnd) != FALSE;
    // Sent, not posted: the close has been handled when this call returns, so the lines below can
    // look at its effects without running a message loop.
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    mainCleared = app.mainWindow == nullptr;
    windowGone = IsWindow(hwnd) == FALSE;
    MSG msg{};
    // The range admits only WM_QUIT, so other messages still waiting in the queue do not count as
    // success.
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

namespace qor::objects {
namespace {

// What the error report of a main window that cannot be made showed, and
// whether the loop ran.
struct Failed {
  int16_t status = 0;
  bool loopRan = false;
  std::string box;  // "caption: text" of the active window, frame by frame
};
Failed g_failed;

// An object that never gets a window of its own: a parent for the window
// that therefore cannot be made.
class NoWindow : public Window {
 public:
  NoWindow() : Window(nullptr, "Parent") {}
};

class FailingApp : public Application {
 public:
  FailingApp(bool makeWindow, HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
      : Application("Test", instance, previous, commandLine, show), makeWindow_(makeWindow) {}
  void CreateMainWindow() override {
    // Leaves mainWindow unset, which is the case that Start reports as kErrorNoMainWindow.
    if (!makeWindow_) return;
    // Static so that it outlives the application: the main window holds a pointer to it until the
    // application's destructor disposes of that window.
    static NoWindow parentWithoutWindow;
    mainWindow = new RecordingWindow();
    mainWindow->parent = &parentWithoutWindow;
  }
  // Replaces the real loop with a flag, so a Run that wrongly enters it is recorded and cannot
  // wait for messages.
  void RunMessageLoop() override { g_failed.loopRan = true; }

 private:
  bool makeWindow_;
};

TEST(WindowObject, MainWindowThatCannotBeMadeIsReportedAndTheLoopDoesNotRun) {
  struct Case {
    bool makeWindow;
    int16_t status;
    const char* box;
  };
  const Case cases[] = {
      {true, kErrorCannotCreateWindow,
       "Application Error: The window could not be created.\rError code -1."},
      {false, kErrorNoMainWindow, "Application Error: The program has no main window.\rError code -3."},
  };
  for (const Case& c : cases) {
    g_record = Record{};
    g_failed = Failed{};
    // Static so that the entry lambda can read it without a capture; assigned separately because a
    // static initializer would run for the first case only.
    static bool makeWindow;
    makeWindow = c.makeWindow;
    auto host = std::make_unique<host::HeadlessHost>(host::ScreenInfo{640, 480, 1, 1},
                                                     "wait 100\nkey Return\nwait 100\n");
    host->SetFrameObserver([] {
      const HWND box = GetActiveWindow();
      // Keeps the first active window only. Once box is set it holds at least ": ", so it is never
      // empty again and later frames return here.
      if (box == 0 || !g_failed.box.empty()) return;
      char caption[64] = {};
      char text[128] = {};
      GetWindowText(box, caption, sizeof caption);
      // The message is the text of a child control; the box's own window text is just the caption.
      GetWindowText(GetDlgItem(box, user::kMessageBoxTextId), text, sizeof text);
      g_failed.box = std::string(caption) + ": " + text;
    });
    const int exitCode = entry::RunEntryWithHost(
        [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
          FailingApp app(makeWindow, instance, previous, commandLine, show);
          app.Start();
          // Copied out before the entry returns, because app is destroyed with it.
          g_failed.status = app.status;
          app.Run();
          return 0;
        },
        std::move(host), {});
    EXPECT_EQ(exitCode, 0) << c.status;  // the box was answered, the entry returned
    EXPECT_EQ(g_failed.status, c.status);
    EXPECT_EQ(g_failed.box, c.box);
    EXPECT_FALSE(g_failed.loopRan) << c.status;
    // In the second case no RecordingWindow is constructed, so the flag stays false as it was
    // reset at the top of the loop.
    EXPECT_EQ(g_record.disposed, c.makeWindow) << c.status;  // by the application's destructor
  }
}

}  // namespace
}  // namespace qor::objects
