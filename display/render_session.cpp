#include "display/render_session.h"

#include <time.h>

#include <memory>

#include "display/clock_seed_override.h"
#include "display/fractal_window.h"
#include "display/gif_recorder.h"
#include "display/progress_bar.h"
#include "engine/random_source.h"
#include "platform/host/headless/host.h"
#include "platform/host/headless/png.h"
#include "platform/entry/entry.h"
#include "platform/windows.h"

namespace qor::display {
namespace {

// How long the saver may run at most. The run stops itself well before; the
// limit only ends a saver that never gets going (its out-of-memory message
// waits for an answer nobody gives).
uint32_t RunLimitMs(const RenderRequest& r) {
  switch (r.length) {
    case RenderRequest::Length::kTime: return r.timeMs + 2000;
    case RenderRequest::Length::kFrames:
      return static_cast<uint32_t>(static_cast<uint64_t>(r.frames) * 1000 / 60) + 2000;
    case RenderRequest::Length::kFirstMorph: break;
  }
  return 60000;  // a morph of 250 steps takes a little over 4 s
}

// The seed the saver would take from the clock right now. The headless
// host's time of day is virtual and starts at midnight, so every render
// would otherwise get the same seed; without --seed a render is meant to be
// as surprising as the saver.
uint32_t SeedOfTheRealClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  qor::engine::RandomSource clock;
  clock.SeedFromClock(local.tm_hour, local.tm_min, local.tm_sec,
                      static_cast<int>(now.tv_nsec / 10000000));
  return clock.seed;
}

// The caption and text of the message box on the screen, as one line, or
// nothing when there is none.
std::string MessageOnScreen() {
  const HWND box = GetActiveWindow();
  if (box == 0) return {};
  char caption[128] = {};
  char text[512] = {};
  GetWindowText(box, caption, sizeof caption);
  if (HWND item = GetDlgItem(box, qor::user::kMessageBoxTextId)) {
    GetWindowText(item, text, sizeof text);
  }
  std::string line = std::string("\"") + caption + ": " + text + "\"";
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

// Clears the seed override however the run ends.
struct SeedOverrideScope {
  explicit SeedOverrideScope(std::optional<uint32_t> seed) { SetClockSeedOverride(seed); }
  ~SeedOverrideScope() { SetClockSeedOverride(std::nullopt); }
};

}  // namespace

int RunRender(const RenderRequest& request, RenderOutcome* outcome, std::string* error) {
  const int width = request.screen.width;
  const int height = request.screen.height;
  auto host = std::make_unique<qor::host::HeadlessHost>(request.screen);
  qor::host::HeadlessHost* screen = host.get();
  const uint64_t limitMicros = static_cast<uint64_t>(RunLimitMs(request)) * 1000;

  std::unique_ptr<GifRecorder> gif;
  if (!request.gifPath.empty()) gif = std::make_unique<GifRecorder>(width, height);
  ProgressBar progress(request.progress);
  std::vector<uint32_t> pixels;
  bool stopped = false;
  bool abandoned = false;
  std::string shownMessage;
  int frames = 0;
  outcome->width = width;
  outcome->height = height;

  screen->SetFrameObserver([&] {
    if (stopped) return;
    if (screen->NowMicros() > limitMicros) {
      // The saver never got going; end it as a host does that gives up, and
      // tell why if a message box is what holds it.
      stopped = true;
      abandoned = true;
      shownMessage = MessageOnScreen();
      qor::host::InputEvent end;
      end.kind = qor::host::EventKind::kTerminate;
      end.exitCode = 3;
      screen->PushEvent(end);
      return;
    }
    ++frames;
    if (gif) {
      screen->ComposeScreen(pixels);
      gif->AddFrame(pixels.data(), width);
    }

    const FractalWindow* saver = FractalWindow::Running();
    const uint64_t now = screen->NowMicros();
    double done = 0;
    bool stop = false;
    switch (request.length) {
      case RenderRequest::Length::kFrames:
        done = static_cast<double>(frames) / request.frames;
        stop = frames >= request.frames;
        break;
      case RenderRequest::Length::kTime:
        done = request.timeMs == 0 ? 1.0 : static_cast<double>(now) / (request.timeMs * 1000.0);
        stop = now >= static_cast<uint64_t>(request.timeMs) * 1000;
        break;
      case RenderRequest::Length::kFirstMorph:
        if (saver != nullptr) {
          // Not morphStep < 0: a tick due in the morph's last frame starts
          // the next morph before this frame is seen. The screen still shows
          // the first picture then, as nothing of the next one is drawn yet.
          stop = saver->morphsEnded > 0;
          done = stop ? 1.0
                      : static_cast<double>(saver->morphStep) / (saver->morphSteps + 1);
        }
        break;
    }
    progress.Update(done);
    // Without a saver window there is nothing to close: the saver is still
    // being built (held by its out-of-memory message) or has ended, and the
    // run limit above ends the run and says why.
    if (!stop || saver == nullptr) return;
    stopped = true;
    if (!gif) screen->ComposeScreen(pixels);
    outcome->lastScreen = pixels;
    outcome->framesRecorded = frames;
    outcome->virtualMicros = now;
    // The saver ends the way it always does: its window is closed.
    PostMessage(saver->hwnd, WM_CLOSE, 0, 0);
  });

  SeedOverrideScope seed(request.seed ? *request.seed : SeedOfTheRealClock());
  const int exitCode = qor::entry::RunProgramWithHost(std::move(host), {});
  progress.Finish();
  if (!shownMessage.empty()) {
    *error = "the saver did not start; it showed " + shownMessage;
    return 1;
  }
  if (abandoned || !stopped || exitCode != 0) {
    *error = "the saver ended on its own with exit code " + std::to_string(exitCode);
    return 1;
  }
  if (gif && !gif->Write(request.gifPath, error)) return 1;
  if (!request.pngPath.empty() &&
      !qor::host::WriteRgbPng(request.pngPath, outcome->lastScreen.data(), width, height, error)) {
    return 1;
  }
  return 0;
}

}  // namespace qor::display
