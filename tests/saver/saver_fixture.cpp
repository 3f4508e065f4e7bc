// SPDX-License-Identifier: MIT
#include "tests/saver/saver_fixture.h"

#include <memory>

#include "platform/entry/entry.h"
#include "platform/objects/application.h"
#include "tools/qorfract/render_screen.h"

namespace qor::testing {

using saver::FractalWindow;
namespace {

// The seed of the SaverSetup in force; none: the screen's virtual clock.
std::optional<uint32_t> g_seed;

// A screen whose clock seeds the saver with the setup's seed.
std::unique_ptr<qor::host::HeadlessHost> MakeHost(qor::host::ScreenInfo screen,
                                                  std::string_view script) {
  // This tests whether a seed is present, not its value: seed 0, the default of SaverSetup, still
  // selects a RenderScreen.
  if (!g_seed) return qor::testing::HeadlessScreen(screen, script);
  if (script.empty()) return std::make_unique<qor::tools::RenderScreen>(screen, g_seed);
  return std::make_unique<qor::tools::RenderScreen>(screen, script, g_seed);
}

}  // namespace

// The seed lives in a file-wide variable that MakeHost reads when a run starts, so the setup has
// to exist before RunInside or RunSaver is called. Setups do not nest: the end of an inner one
// leaves no seed in force.
SaverSetup::SaverSetup(std::string_view profile, std::optional<uint32_t> seed) {
  if (!profile.empty()) dir_.WriteFile("CONTROL.INI", std::string(profile));
  g_seed = seed;
}

SaverSetup::~SaverSetup() { g_seed = std::nullopt; }

std::string Profile(std::initializer_list<std::string_view> lines) {
  std::string text = "[Screen Saver.Qor Fractals]\n";
  for (std::string_view line : lines) text.append(line).append("\n");
  return text;
}

int RunInside(const std::function<void(qor::host::HeadlessHost&)>& body,
              qor::host::ScreenInfo screen, std::string_view script) {
  // RunOnScreen takes its exit code from the callable, and body returns nothing, so the wrapper
  // supplies 0.
  return qor::testing::RunOnScreen(MakeHost(screen, script), [&body](qor::host::HeadlessHost& h) {
    body(h);
    return 0;
  });
}

int RunSaver(const std::function<void(qor::host::HeadlessHost&)>& onFrame,
             qor::host::ScreenInfo screen, std::string_view script) {
  auto host = MakeHost(screen, script);
  // Moving the unique_ptr below hands over ownership but leaves the host at its address, so raw
  // stays valid for the observer while the host lives.
  qor::host::HeadlessHost* raw = host.get();
  raw->SetFrameObserver([raw, onFrame] { onFrame(*raw); });
  return qor::entry::RunProgramWithHost(std::move(host), {});
}

// The cast also gives null when the main window is of another type, such as a probe.
FractalWindow* SaverOnScreen() {
  objects::Application* app = objects::GetApplication();
  return app ? dynamic_cast<FractalWindow*>(app->mainWindow) : nullptr;
}

}  // namespace qor::testing
