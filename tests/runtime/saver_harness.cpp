/*
 * Puts a recording window in place of the saver's own and runs the whole program on a headless
 * host. UseProbe clears the log and sets the step callback and the window maker, so it must be
 * built before RunSaver and live until the run ends. Log and callback are static because the
 * program creates the window itself, and the log can then be read after the window is gone.
 */
#include "tests/runtime/saver_harness.h"

#include "platform/objects/application.h"
#include "platform/windows.h"
#include "runtime/main_window_factory.h"

namespace qor::runtime::testing {

ProbeLog ProbeWindow::log;
std::function<void(ProbeWindow&, int)> ProbeWindow::onStep;

ProbeWindow::ProbeWindow() : ScreenSaverWindow(nullptr, "ScreenSaver") {
  backgroundIndex = BLACK_BRUSH;
  log.cursorCountBuilt = qor::user::CursorDisplayCount();
}

ProbeWindow::~ProbeWindow() {
  log.disposed = true;
  log.cursorCountDisposed = qor::user::CursorDisplayCount();
  // Without an application object the status keeps its initial 99.
  if (objects::Application* app = objects::GetApplication()) log.statusAtDisposal = app->status;
}

void ProbeWindow::AnimationStep() {
  log.events += 'I';
  ++log.steps;
  if (onStep) onStep(*this, log.steps);
}

void ProbeWindow::HandleDefault(objects::Message& message) {
  switch (message.message) {
    case WM_USER: log.events += 'U'; break;
    case WM_KEYDOWN: log.events += 'K'; break;
    case WM_KEYUP: log.events += 'k'; break;
    case WM_CHAR: log.events += 'C'; break;
    case WM_SYSCOMMAND: ++log.sysCommandsDefaulted; break;
    default: break;
  }
  // Recording does not consume the message; the base class still acts on it.
  ScreenSaverWindow::HandleDefault(message);
}

UseProbe::UseProbe(std::function<void(ProbeWindow&, int)> step) {
  ProbeWindow::log = ProbeLog{};
  ProbeWindow::onStep = std::move(step);
  SetSaverWindowMakerForTests([]() -> objects::WindowObject* { return new ProbeWindow(); });
}

UseProbe::~UseProbe() {
  // The log is left alone here; the next UseProbe clears it.
  SetSaverWindowMakerForTests(nullptr);
  ProbeWindow::onStep = nullptr;
}

std::unique_ptr<host::HeadlessHost> Screen640(std::string_view script) {
  const host::ScreenInfo screen{640, 480, 1, 1};
  if (script.empty()) return std::make_unique<host::HeadlessHost>(screen);
  return std::make_unique<host::HeadlessHost>(screen, script);
}

int RunSaver(std::string_view script, const std::vector<std::string>& args) {
  return entry::RunProgramWithHost(Screen640(script), args);
}

}  // namespace qor::runtime::testing
