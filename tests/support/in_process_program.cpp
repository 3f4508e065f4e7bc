// SPDX-License-Identifier: MIT
#include "tests/support/in_process_program.h"

#include <utility>

#include "platform/entry/entry.h"

namespace qor::testing {
namespace {

// Runs test code as the entry of a program on a headless screen, or sets up the platform layer
// alone. RunOnScreen parks the body and the screen in globals, because the entry point is a plain
// function that can capture nothing; BodyEntry picks them up again. Later and Deadline add timers
// that fire from the message loop.
std::function<int(host::HeadlessHost&)> g_body;
host::HeadlessHost* g_screen = nullptr;

int PASCAL BodyEntry(HINSTANCE, HINSTANCE, LPSTR, int) { return g_body(*g_screen); }

std::function<void()> g_later;

}  // namespace

std::unique_ptr<host::HeadlessHost> HeadlessScreen(host::ScreenInfo screen,
                                                   std::string_view script) {
  if (script.empty()) return std::make_unique<host::HeadlessHost>(screen);
  return std::make_unique<host::HeadlessHost>(screen, script);
}

int RunOnScreen(std::unique_ptr<host::HeadlessHost> screen,
                std::function<int(host::HeadlessHost&)> body) {
  g_body = std::move(body);
  // Taken before the screen is moved away below; this pointer does not own it.
  g_screen = screen.get();
  const int code = entry::RunEntryWithHost(&BodyEntry, std::move(screen), {});
  g_screen = nullptr;
  // Releases whatever the body captured, so nothing of it outlives the run.
  g_body = nullptr;
  return code;
}

int RunOnScreen(int width, int height, std::function<int()> body) {
  // Capturing body by reference is enough, since the inner call returns before body goes out of
  // scope.
  return RunOnScreen(HeadlessScreen({width, height, 1, 1}),
                     [&body](host::HeadlessHost&) { return body(); });
}

host::HeadlessHost* TheScreen() { return g_screen; }

LayerOnScreen::LayerOnScreen(std::unique_ptr<host::HeadlessHost> screen)
    : screen_(screen.get()) {
  host::InstallHost(std::move(screen));
  run_ = std::make_unique<kernel::ProgramRun>();
}

LayerOnScreen::~LayerOnScreen() {
  // Reverse of the constructor: the run ends while its host is still installed.
  run_.reset();
  host::InstallHost(nullptr);
}

void Later(UINT delayMs, std::function<void()> action) {
  // There is one slot, so a second Later before the first has fired replaces its action.
  g_later = std::move(action);
  SetTimer(0, 0x7001, delayMs, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    // The slot is emptied before the action runs, so the action can itself call Later without its
    // new action being wiped.
    auto run = std::move(g_later);
    g_later = nullptr;
    if (run) run();
  });
}

void Deadline(UINT ms) {
  SetTimer(0, 0x7002, ms, [](HWND, UINT, UINT, DWORD) { kernel::ExitProgram(99); });
}

}  // namespace qor::testing
