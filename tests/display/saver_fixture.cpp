/*
 * Prepares the surroundings of a saver run, starts it on a headless host and turns the results
 * into sets of pixels. A SaverSetup has to stay alive for the whole run, because the environment
 * variable and the seed override it sets are process-wide and its destructor withdraws them.
 * RunInside hands the test body to the program entry through two globals, while RunSaver hooks a
 * frame observer into the host. PointsOnScreen and LitPixels return the same type, so computed
 * points can be compared directly with what was drawn.
 */
#include "tests/display/saver_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "display/clock_seed_override.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace qor::display::testing {
namespace {

// Valid only while RunInside runs, and shared by the process, so runs cannot be nested or overlap.
// The host pointer does not own its object.
std::function<void(qor::host::HeadlessHost&)> g_body;
qor::host::HeadlessHost* g_host = nullptr;

int PASCAL BodyEntry(HINSTANCE, HINSTANCE, LPSTR, int) {
  g_body(*g_host);
  return 0;
}

std::unique_ptr<qor::host::HeadlessHost> MakeHost(qor::host::ScreenInfo screen,
                                                  std::string_view script) {
  if (script.empty()) return std::make_unique<qor::host::HeadlessHost>(screen);
  return std::make_unique<qor::host::HeadlessHost>(screen, script);
}

}  // namespace

SaverSetup::SaverSetup(std::string_view profile, std::optional<uint32_t> seed) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/qor-display-XXXXXX";
  dir_ = mkdtemp(pattern);
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // program reads it.
  if (!profile.empty()) std::ofstream(dir_ + "/CONTROL.INI") << profile;
  setenv("QORSCR_WINDIR", dir_.c_str(), 1);
  SetClockSeedOverride(seed);
}

SaverSetup::~SaverSetup() {
  SetClockSeedOverride(std::nullopt);
  unsetenv("QORSCR_WINDIR");
  std::error_code ignored;
  // The overload with an error code does not throw; an exception leaving a destructor would end
  // the process.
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
  // Taken before the move below, which leaves `host` empty.
  g_host = host.get();
  g_body = body;
  int code = qor::entry::RunEntryWithHost(BodyEntry, std::move(host), {});
  g_body = nullptr;
  g_host = nullptr;
  return code;
}

int RunSaver(const std::function<void(qor::host::HeadlessHost&)>& onFrame,
             qor::host::ScreenInfo screen, std::string_view script) {
  auto host = MakeHost(screen, script);
  qor::host::HeadlessHost* raw = host.get();
  raw->SetFrameObserver([raw, onFrame] { onFrame(*raw); });
  return qor::entry::RunProgramWithHost(std::move(host), {});
}

PixelSet PointsOnScreen(const qor::engine::PointBuffer& points, int width, int height) {
  PixelSet set;
  // The buffer counts from 1. Points that fall on the same pixel merge, so the set can be smaller
  // than Count().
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

// Also true for a screen that is entirely black, so it does not show by itself that something was
// drawn.
bool AllLitPixelsAre(const std::vector<uint32_t>& screen, uint32_t rgb) {
  for (uint32_t p : screen)
    if ((p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != rgb) return false;
  return true;
}

uint32_t SurfaceColour(uint32_t colorref) {
  // Swaps the outer bytes and drops the top one: 0x00112233 becomes 0x00332211.
  return (colorref & 0xFF) << 16 | (colorref & 0xFF00) | (colorref >> 16 & 0xFF);
}

}  // namespace qor::display::testing
