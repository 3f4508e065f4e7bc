// SPDX-License-Identifier: MIT
// The saver's message loop: idle steps, WM_QUIT, the pre-filter, and the
// mode chosen by the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objects/application.h"
#include "platform/windows.h"
#include "saver/screen_saver_app.h"
#include "tests/saver/saver_harness.h"

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

TEST(SaverLoop, IdleStepsOnlyWhenTheQueueIsEmpty) {
  UseProbe probe([](ProbeWindow& window, int step) {
    if (step == 1) {
      for (int i = 0; i < 3; ++i) PostMessage(window.hwnd, WM_USER, 0, 0);
    } else if (step == 2) {
      PostMessage(window.hwnd, WM_CLOSE, 0, 0);
    }
  });
  // Five messages posted before the loop starts, then the first idle step;
  // three more from that step, then the second.
  const int exitCode = entry::RunEntryWithHost(
      [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
        ProbeApp app("Saver", instance, previous, commandLine, show);
        app.Start();
        for (int i = 0; i < 5; ++i) PostMessage(app.mainWindow->hwnd, WM_USER, 0, 0);
        app.Run();
        return 0;
      },
      Screen640(kTwoSeconds), {});
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ProbeWindow::log.events, "UUUUUIUUUI");
}

TEST(SaverLoop, QuitStoresItsWParamAsStatusAndTheExitCodeStaysZero) {
  struct Case {
    int quitCode;
    int status;
  };
  for (const Case& c : {Case{7, 7}, Case{0xFFFF, -1}}) {
    UseProbe probe([code = c.quitCode](ProbeWindow&, int step) {
      if (step == 1) PostQuitMessage(code);
    });
    EXPECT_EQ(RunSaver(kTwoSeconds), 0);
    // The loop returned with the window still there: the application's
    // destructor disposes of it, with the status already set.
    EXPECT_TRUE(ProbeWindow::log.disposed);
    EXPECT_EQ(ProbeWindow::log.statusAtDisposal, c.status) << c.quitCode;
    EXPECT_EQ(ProbeWindow::log.steps, 1);
  }
}

// An application whose pre-filter consumes every key press.
int g_consumed = 0;
class KeyEatingApp : public ProbeApp {
 public:
  using ProbeApp::ProbeApp;
  bool ProcessAppMsg(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      ++g_consumed;
      return true;
    }
    return ProbeApp::ProcessAppMsg(msg);
  }
};

TEST(SaverLoop, ConsumedMessagesAreNeitherTranslatedNorDispatched) {
  UseProbe probe(nullptr);
  g_consumed = 0;
  const int exitCode = entry::RunEntryWithHost(
      [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
        KeyEatingApp app("Saver", instance, previous, commandLine, show);
        app.Start();
        app.Run();
        return 0;
      },
      Screen640("wait 100\nkey A\nwait 200\n"), {});
  EXPECT_EQ(exitCode, 3);  // the key never reached the window, so it never woke
  EXPECT_EQ(g_consumed, 1);
  std::string messages;
  for (char c : ProbeWindow::log.events) {
    if (c != 'I') messages += c;
  }
  EXPECT_EQ(messages, "k");  // the release only: no key press, no character
}

struct ModeSeen {
  bool setupMode = false;
  bool saverWindow = false;
};
ModeSeen g_mode;

int ModeEntry(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  ScreenSaverApp app("Saver", instance, previous, commandLine, show);
  app.Start();
  g_mode.setupMode = app.setupMode;
  g_mode.saverWindow = dynamic_cast<ScreenSaverWindow*>(app.mainWindow) != nullptr;
  return 0;
}

TEST(SaverLoop, CommandLineChoosesTheMode) {
  struct Case {
    std::vector<std::string> args;
    bool setup;
  };
  const Case cases[] = {
      {{}, false},          {{"/c"}, true},        {{"-c"}, true},
      {{"   /c"}, true},    {{"\t-c"}, true},      {{"/c", "more", "words"}, true},
      {{"/C"}, false},      {{"-C"}, false},       {{"/c:1234"}, false},
      {{"c"}, false},       {{"/s"}, false},       {{"/s", "/c"}, false},
  };
  for (const Case& c : cases) {
    g_mode = ModeSeen{};
    std::string line;
    for (const std::string& a : c.args) line += "[" + a + "]";
    EXPECT_EQ(entry::RunEntryWithHost(&ModeEntry, Screen640("wait 100\n"), c.args), 0) << line;
    EXPECT_EQ(g_mode.setupMode, c.setup) << line;
    EXPECT_EQ(g_mode.saverWindow, !c.setup) << line;
  }
}

TEST(SaverLoop, ConfigurationModeMakesNoIdleStepsAndTheLoopTurnsOn) {
  UseProbe probe(nullptr);
  const int exitCode = entry::RunEntryWithHost(
      [](HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) -> int {
        ProbeApp app("Saver", instance, previous, commandLine, show);
        app.Start();
        app.setupMode = true;  // the saver window stays, the idle step must not run
        app.Run();
        return 0;
      },
      Screen640("wait 500\nkey A\nwait 1000\n"), {});
  EXPECT_EQ(exitCode, 0);  // the loop still took the key after 500 ms of empty turns
  EXPECT_EQ(ProbeWindow::log.steps, 0);
}

}  // namespace
}  // namespace qor::saver

namespace qor::saver {
namespace {

// The harness of the tests below.
using namespace qor::testing;

// The setup dialog is the active window; Escape closes it without saving,
// and the program ends normally.
TEST(SaverLoop, ConfigurationModeEndsWhenItsWindowIsClosed) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"wait 100\nkey Escape\nwait 100\nmove 1 1\n", 0},
      {"wait 100\nmove 1 1\nwait 100\nmove 2 2\n", 3},  // input that closes nothing
  };
  for (const Case& c : cases) {
    static std::string captions;
    captions.clear();
    auto host = Screen640(c.script);
    host->SetFrameObserver([] {
      char caption[64] = {};
      GetWindowText(GetActiveWindow(), caption, sizeof caption);
      if (captions.find(caption) == std::string::npos) captions += std::string(caption) + ";";
    });
    EXPECT_EQ(entry::RunProgramWithHost(std::move(host), {"/c"}), c.exitCode) << c.script;
    EXPECT_EQ(captions, "Qor Setup;") << c.script;
  }
}

}  // namespace
}  // namespace qor::saver
