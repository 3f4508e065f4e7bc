// SPDX-License-Identifier: MIT
#include "tools/qorfract/render_session.h"

#include <memory>

#include "platform/host/headless/png.h"
#include "platform/entry/entry.h"
#include "platform/objects/application.h"
#include "platform/windows.h"
#include "saver/fractal_window.h"
#include "tools/qorfract/gif_recorder.h"
#include "tools/qorfract/progress_bar.h"
#include "tools/qorfract/render_screen.h"

namespace qor::tools {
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

// The saver's fractal window while it is the program's main window: from
// the end of its construction until its window is destroyed.
const qor::saver::FractalWindow* SaverOnScreen() {
  const qor::objects::Application* app = qor::objects::GetApplication();
  return app ? dynamic_cast<const qor::saver::FractalWindow*>(app->mainWindow) : nullptr;
}

// Tells, frame by frame, whether the saver's first morph has ended. Between
// two frames of the headless clock the saver's loop makes exactly one idle
// step, and each step of a running morph moves morphStep on by one; any other
// change means the morph ended in that step. morphStep need not be -1 then:
// a tick due in the morph's last frame starts the next morph at once, with
// step 1, and 1 follows only step 0, which is never a morph's last (a morph
// has at least one step).
class FirstMorphWatch {
 public:
  bool Ended(const qor::saver::FractalWindow& saver) {
    const int16_t step = saver.morphStep;
    if (!ended_ && seen_ && last_ >= 0 && step != last_ + 1) ended_ = true;
    seen_ = true;
    last_ = step;
    return ended_;
  }

 private:
  bool seen_ = false;
  bool ended_ = false;
  int16_t last_ = 0;
};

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

}  // namespace

int RunRender(const RenderRequest& request, RenderOutcome* outcome, std::string* error) {
  const int width = request.screen.width;
  const int height = request.screen.height;
  auto host = std::make_unique<RenderScreen>(request.screen, request.seed);
  RenderScreen* screen = host.get();
  const uint64_t limitMicros = static_cast<uint64_t>(RunLimitMs(request)) * 1000;

  // The GIF is opened before the run, so that a path it cannot be written
  // to is said at once, and it takes each frame as it comes.
  std::unique_ptr<GifRecorder> gif;
  if (!request.gifPath.empty()) {
    gif = std::make_unique<GifRecorder>(width, height);
    if (!gif->Open(request.gifPath, error)) return 1;
  }
  ProgressBar progress(request.progress);
  std::vector<uint32_t> pixels;
  bool stopped = false;
  bool abandoned = false;
  std::string shownMessage;
  int frames = 0;
  FirstMorphWatch firstMorph;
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
    const qor::saver::FractalWindow* saver = SaverOnScreen();
    if (gif) {
      if (frames == 1 && saver != nullptr) {
        // Black, and the one colour the saver draws in, whatever the first
        // frame shows.
        const COLORREF c = saver->drawingColor;
        gif->BeginPaletteWith(
            {0, static_cast<uint32_t>(GetRValue(c)) << 16 |
                    static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c)});
      }
      const qor::host::PixelRect area = screen->TakeChangedArea();
      // The saver's window alone shows the screen: its pixels are read
      // where they are, with no copy of the screen beside them.
      int stride = 0;
      if (const uint32_t* alone = screen->ShownAlone(area, &stride)) {
        gif->AddFrame(alone, stride, area);
      } else {
        screen->ComposeArea(area, pixels);
        gif->AddFrame(pixels.data(), area.right - area.left, area);
        // The room of a screen is not kept for the small frames after.
        if (pixels.size() > static_cast<size_t>(width) * static_cast<size_t>(height) / 8) {
          std::vector<uint32_t>().swap(pixels);
        }
      }
    }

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
          // The screen still shows the first picture when a tick has already
          // started the next morph, as nothing of the next one is drawn yet.
          stop = firstMorph.Ended(*saver);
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
    // A recording that writes no picture has no use for another screen.
    if (!gif || !request.pngPath.empty()) screen->ComposeScreen(outcome->lastScreen);
    outcome->framesRecorded = frames;
    outcome->virtualMicros = now;
    // The saver ends the way it always does: its window is closed.
    PostMessage(saver->hwnd, WM_CLOSE, 0, 0);
  });

  const int exitCode = qor::entry::RunProgramWithHost(std::move(host), {});
  progress.Finish();
  if (!shownMessage.empty()) {
    *error = "the saver did not start; it showed " + shownMessage;
    if (gif) gif->Discard();
    return 1;
  }
  if (abandoned || !stopped || exitCode != 0) {
    *error = "the saver ended on its own with exit code " + std::to_string(exitCode);
    if (gif) gif->Discard();
    return 1;
  }
  if (gif && !gif->Finish(error)) return 1;
  if (!request.pngPath.empty() &&
      !qor::host::WriteRgbPng(request.pngPath, outcome->lastScreen.data(), width, height, error)) {
    return 1;
  }
  return 0;
}

}  // namespace qor::tools
