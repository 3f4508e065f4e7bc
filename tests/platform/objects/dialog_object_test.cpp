// SPDX-License-Identifier: MIT
// Dialog objects on the module's templates, run modally through the
// application: the ending command, the response table by command id, and
// the disposal of the object on every path, the failing one included.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "platform/host/headless/host.h"
#include "platform/entry/entry.h"
#include "platform/objects/application.h"
#include "platform/objects/dialog.h"
#include "platform/windows.h"

namespace qor::objects {
namespace {

// Runs RecordingDialog on a scripted headless host and compares what it left behind in g_seen.
// RunDialog resets that record, then starts an entry function that builds an Application and
// executes the dialog modally; the dialog's handlers and the frame observer add to the record
// while the script plays. The record is global because the dialog is gone when the expectations
// are checked and the entry functions capture nothing. The last test uses the same dialog as a
// modeless main window.
struct Seen {
  int result = 0;
  bool disposed = false;
  std::string responses;
  std::string activeCaption;  // the caption of the active window, frame by frame
};
Seen g_seen;

class RecordingDialog : public Dialog {
 public:
  RecordingDialog(WindowObject* parentObject, LPCSTR name) : Dialog(parentObject, name) {}
  ~RecordingDialog() override { g_seen.disposed = true; }
  void AfterCreate() override {
    g_seen.responses += "init ";
    // Posted, not sent: the close waits in the queue until AfterCreate has returned and a message
    // loop fetches it.
    if (closeFromSystemMenu) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  void OnOk(Message& m) {
    // Logged before Ok runs, so the entry is there whatever ending the dialog does to the object.
    g_seen.responses += "ok ";
    Ok(m);
  }
  void OnCancel(Message& m) {
    g_seen.responses += "cancel ";
    Cancel(m);
  }
  const ResponseTable& Responses() const override { return responses; }
  static const ResponseTable responses;
  static bool closeFromSystemMenu;
};
// Static because it has to be set before the dialog exists: the object is constructed inside the
// entry function and AfterCreate reads the flag.
bool RecordingDialog::closeFromSystemMenu = false;

const ResponseEntry kRecordingCommands[] = {{IDCANCEL, Respond(&RecordingDialog::OnCancel)},
                                            {IDOK, Respond(&RecordingDialog::OnOk)}};
// Chains to the table of Dialog, so a command without an entry here is still looked up there. The
// nullptr and 0 say that this class adds no message entries, only commands.
const ResponseTable RecordingDialog::responses = {&Dialog::responses, nullptr, 0,
                                                  kRecordingCommands, std::size(kRecordingCommands)};

// Runs `templateName` modally through the application, driven by `script`.
const char* g_template = nullptr;
void RunDialog(const char* templateName, const std::string& script, bool closeFromSystemMenu = false) {
  // Without this reset, a disposed flag or responses left by the previous case could satisfy the
  // next one.
  g_seen = Seen{};
  RecordingDialog::closeFromSystemMenu = closeFromSystemMenu;
  g_template = templateName;
  auto host = std::make_unique<host::HeadlessHost>(host::ScreenInfo{640, 480, 1, 1}, script);
  host->SetFrameObserver([] {
    char caption[64] = {};
    GetWindowText(GetActiveWindow(), caption, sizeof caption);
    // Each caption is added once, however many frames show it. The search is for a substring, so
    // an empty caption, as when no window is active, is always found and adds nothing.
    if (g_seen.activeCaption.find(caption) == std::string::npos) {
      g_seen.activeCaption += std::string(caption) + ";";
    }
  });
  entry::RunEntryWithHost(
      [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
        Application app("Test", instance, previous, commandLine, show);
        // The dialog is handed over and not deleted here; its destructor sets g_seen.disposed,
        // which is how the tests see that the object is gone. The template name comes through
        // g_template because the lambda cannot capture it.
        g_seen.result = app.ExecDialog(new RecordingDialog(nullptr, g_template));
        return 0;
      },
      std::move(host), {});
}

TEST(DialogObject, ModalRunReturnsTheEndingCommandAndDisposesOfTheObject) {
  struct Case {
    const char* script;
    bool closeFromSystemMenu;
    int result;
    const char* responses;
  };
  const Case cases[] = {
      {"wait 100\nkey Return\nwait 100\nkey Return\n", false, IDOK, "init ok "},  // default button
      {"wait 100\nkey Escape\nwait 100\nkey Escape\n", false, IDCANCEL, "init cancel "},
      // The system menu's Close: WM_CLOSE, answered through the IDCANCEL response.
      {"wait 100\nkey space\n", true, IDCANCEL, "init cancel "},
  };
  for (const Case& c : cases) {
    RunDialog("ABOUT", c.script, c.closeFromSystemMenu);
    EXPECT_EQ(g_seen.result, c.result) << c.script;
    EXPECT_EQ(g_seen.responses, c.responses) << c.script;
    EXPECT_TRUE(g_seen.disposed) << c.script;
    if (!c.closeFromSystemMenu) {  // open for a few frames: it was the active window
      EXPECT_NE(g_seen.activeCaption.find("About Qor Screen Saver;"), std::string::npos) << c.script;
    }
  }
}

TEST(DialogObject, ProgramEndedInsideTheDialogStillDisposesOfTheObject) {
  RunDialog("ABOUT", "wait 100\n");  // the script runs out while the dialog is open
  // Neither "ok " nor "cancel " may appear: the dialog goes away without a command having been
  // answered.
  EXPECT_EQ(g_seen.responses, "init ");
  EXPECT_TRUE(g_seen.disposed);
}

TEST(DialogObject, DialogThatCannotBeRunIsReportedAndCountsAsCancel) {
  RunDialog("NOSUCHDIALOG", "wait 100\nkey Return\nwait 100\nkey Return\n");
  // The result starts at 0, so IDCANCEL can only have come from ExecDialog returning.
  EXPECT_EQ(g_seen.result, IDCANCEL);
  EXPECT_TRUE(g_seen.disposed);
  // Not even "init ": AfterCreate does not run for a dialog that was never made.
  EXPECT_EQ(g_seen.responses, "");
  EXPECT_NE(g_seen.activeCaption.find("Application Error;"), std::string::npos);
}

}  // namespace
}  // namespace qor::objects

namespace qor::objects {
namespace {

// A modeless dialog as the main window, on the base application's own loop.
class DialogApp : public Application {
 public:
  using Application::Application;
  void CreateMainWindow() override { mainWindow = new RecordingDialog(nullptr, "ABOUT"); }
};

TEST(DialogObject, ModelessMainDialogTakesItsKeysThroughThePreFilterAndEndsTheProgram) {
  struct Case {
    const char* script;
    int exitCode;
    const char* responses;
  };
  // The first two scripts close the dialog, so the entry function returns its 0. Key A triggers
  // neither response, the dialog stays open until the script runs out, and the exit code is 3
  // instead.
  const Case cases[] = {
      {"wait 100\nkey Escape\nwait 100\nmove 1 1\n", 0, "init cancel "},
      {"wait 100\nkey Return\nwait 100\nmove 1 1\n", 0, "init ok "},
      {"wait 100\nkey A\nwait 100\nmove 1 1\n", 3, "init "},
  };
  for (const Case& c : cases) {
    g_seen = Seen{};
    RecordingDialog::closeFromSystemMenu = false;
    const int exitCode = entry::RunEntryWithHost(
        [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
          DialogApp app("Test", instance, previous, commandLine, show);
          app.Start();
          EXPECT_EQ(app.status, 0);
          // Compared before Run, since the main window object may no longer exist once the loop
          // has ended.
          EXPECT_EQ(app.keyboardDialog, app.mainWindow->hwnd);
          app.Run();
          return 0;
        },
        std::make_unique<host::HeadlessHost>(host::ScreenInfo{640, 480, 1, 1}, c.script), {});
    EXPECT_EQ(exitCode, c.exitCode) << c.script;
    EXPECT_EQ(g_seen.responses, c.responses) << c.script;
    EXPECT_TRUE(g_seen.disposed) << c.script;
  }
}

}  // namespace
}  // namespace qor::objects
