#include "tests/display/saver_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/kernel/program_entry.h"
#include "platform/objects/application.h"
#include "platform/windows.h"
#include "tools/qorfract/render_screen.h"

namespace qor::saver::testing {
namespace {

std::function<void(qor::host::HeadlessHost&)> g_body;
qor::host::HeadlessHost* g_host = nullptr;
// The seed of the SaverSetup in force; none: the screen's virtual clock.
std::optional<uint32_t> g_seed;

int PASCAL BodyEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
  g_body(*g_host);
  return 0;
}

// A screen whose clock seeds the saver with the setup's seed.
std::unique_ptr<qor::host::HeadlessHost> MakeHost(qor::host::ScreenInfo screen,
                                                  std::string_view script) {
  if (g_seed) {
    if (script.empty()) return std::make_unique<qor::tools::RenderScreen>(screen, g_seed);
    return std::make_unique<qor::tools::RenderScreen>(screen, script, g_seed);
  }
  if (script.empty()) return std::make_unique<qor::host::HeadlessHost>(screen);
  return std::make_unique<qor::host::HeadlessHost>(screen, script);
}

}  // namespace

SaverSetup::SaverSetup(std::string_view profile, std::optional<uint32_t> seed) {
  char pattern[] = "/tmp/qor-display-XXXXXX";
  dir_ = mkdtemp(pattern);
  if (!profile.empty()) std::ofstream(dir_ + "/CONTROL.INI") << profile;
  setenv("QORSCR_WINDIR", dir_.c_str(), 1);
  g_seed = seed;
}

SaverSetup::~SaverSetup() {
  g_seed = std::nullopt;
  unsetenv("QORSCR_WINDIR");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string Profile(std::initializer_list<std::string_view> lines) {
  std::string text = "[Screen Saver.Qor Fractals]\n";
  for (std::string_view line : lines) text.append(line).append("\n");
  return text;
}

int RunInside(const std::function<void(qor::host::HeadlessHost&)>& body,
              qor::host::ScreenInfo screen, std::string_view script) {
  auto host = MakeHost(screen, script);
  g_host = host.get();
  g_body = body;
  int code = qor::kernel::RunEntryWithHost(BodyEntry, std::move(host), {});
  g_body = nullptr;
  g_host = nullptr;
  return code;
}

int RunSaver(const std::function<void(qor::host::HeadlessHost&)>& onFrame,
             qor::host::ScreenInfo screen, std::string_view script) {
  auto host = MakeHost(screen, script);
  qor::host::HeadlessHost* raw = host.get();
  raw->SetFrameObserver([raw, onFrame] { onFrame(*raw); });
  return qor::kernel::RunProgramWithHost(std::move(host), {});
}

FractalWindow* SaverOnScreen() {
  objects::Application* app = objects::GetApplication();
  return app ? dynamic_cast<FractalWindow*>(app->mainWindow) : nullptr;
}

PixelSet PointsOnScreen(const qor::engine::PointBuffer& points, int width, int height) {
  PixelSet set;
  for (int i = 1; i <= points.Count(); ++i) {
    const auto& p = points[i];
    if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) set.emplace(p.x, p.y);
  }
  return set;
}

PixelSet LitPixels(const std::vector<uint32_t>& screen, int width, int height) {
  PixelSet set;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((screen[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0) set.emplace(x, y);
  return set;
}

bool AllLitPixelsAre(const std::vector<uint32_t>& screen, uint32_t rgb) {
  for (uint32_t p : screen)
    if ((p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != rgb) return false;
  return true;
}

uint32_t SurfaceColour(uint32_t colorref) {
  return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

}  // namespace qor::saver::testing
