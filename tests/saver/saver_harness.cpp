// SPDX-License-Identifier: MIT
#include "tests/saver/saver_harness.h"

#include "platform/objects/application.h"
#include "platform/user/testing.h"
#include "platform/windows.h"
#include "saver/command_line.h"
#include "tests/support/in_process_program.h"

namespace qor::testing {

using saver::FirstArgument;
using saver::IsSetupArgument;
using saver::ScreenSaverApp;
using saver::ScreenSaverWindow;
namespace {
// The saver window of the UseSaverWindow in force; empty when there is none.
std::function<objects::WindowObject*()> g_makeWindow;
}  // namespace

// Static, so that a test can still read it after the run has destroyed the window.
ProbeLog ProbeWindow::log;
std::function<void(ProbeWindow&, int)> ProbeWindow::onStep;

ProbeWindow::ProbeWindow() : ScreenSaverWindow(nullptr, "ScreenSaver") {
  backgroundIndex = BLACK_BRUSH;
  log.cursorCountBuilt = qor::user::testing::CursorDisplayCount();
}

// With no application left, statusAtDisposal keeps its initial 99, which marks it as never
// recorded.
ProbeWindow::~ProbeWindow() {
  log.disposed = true;
  log.cursorCountDisposed = qor::user::testing::CursorDisplayCount();
  if (objects::Application* app = objects::GetApplication()) log.statusAtDisposal = app->status;
}

// The count goes up before the callback, so the first idle step reports 1. A callback that
// prepares the window acts on that number.
void ProbeWindow::AnimationStep() {
  log.events += 'I';
  ++log.steps;
  if (onStep) onStep(*this, log.steps);
}

// Only messages that reach default handling are recorded here, and each is then passed on, so
// recording does not change what the saver does. WM_SYSCOMMAND is counted apart and leaves no
// letter in events.
void ProbeWindow::HandleDefault(objects::Message& message) {
  switch (message.message) {
    case WM_USER: log.events += 'U'; break;
    case WM_KEYDOWN: log.events += 'K'; break;
    case WM_KEYUP: log.events += 'k'; break;
    case WM_CHAR: log.events += 'C'; break;
    case WM_SYSCOMMAND: ++log.sysCommandsDefaulted; break;
    default: break;
  }
  ScreenSaverWindow::HandleDefault(message);
}

UseSaverWindow::UseSaverWindow(std::function<objects::WindowObject*()> makeWindow) {
  g_makeWindow = std::move(makeWindow);
}

UseSaverWindow::~UseSaverWindow() { g_makeWindow = nullptr; }

// The factory is only stored here and builds the window later, during the run, so clearing the log
// now cannot erase what the window's constructor records.
UseProbe::UseProbe(std::function<void(ProbeWindow&, int)> step)
    : UseSaverWindow([]() -> objects::WindowObject* { return new ProbeWindow(); }) {
  ProbeWindow::log = ProbeLog{};
  ProbeWindow::onStep = std::move(step);
}

// The log is left alone, so its results outlive the probe until the next UseProbe clears them.
UseProbe::~UseProbe() { ProbeWindow::onStep = nullptr; }

void ProbeApp::CreateMainWindow() {
  // A setup argument wins over the factory, so a run with /c gets the program's own window even
  // while a probe is in force. A null command line is read as empty.
  if (!g_makeWindow || IsSetupArgument(FirstArgument(commandLine ? commandLine : ""))) {
    ScreenSaverApp::CreateMainWindow();
    return;
  }
  mainWindow = g_makeWindow();
}

int PASCAL ProbeMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                     int showCommand) {
  ProbeApp app("Saver", instance, previousInstance, commandLine, showCommand);
  app.Start();
  app.Run();
  // The result is 0 whatever status the application ended with; a test that needs the status reads
  // statusAtDisposal from the log.
  return 0;
}

std::unique_ptr<host::HeadlessHost> Screen640(std::string_view script) {
  return qor::testing::HeadlessScreen(qor::testing::kVgaScreen, script);
}

int RunSaver(std::unique_ptr<host::HeadlessHost> host, const std::vector<std::string>& args) {
  // The choice is made at the time of the call, so the UseSaverWindow has to be alive by then and
  // stay so until the run returns.
  if (g_makeWindow) return entry::RunEntryWithHost(&ProbeMain, std::move(host), args);
  return entry::RunProgramWithHost(std::move(host), args);
}

int RunSaver(std::string_view script, const std::vector<std::string>& args) {
  return RunSaver(Screen640(script), args);
}

}  // namespace qor::testing
