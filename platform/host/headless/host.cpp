// The headless host. Its clock counts frames: every wait is one frame of
// 1/60 s, so NowMicros is frames * 1000000 / 60, exact and without drift.
//
// The script runs on that clock. Input steps whose time has come are
// released to PollEvent; a screenshot waits until the program has taken
// all input before it and is idle; when the last step is done and the
// program is idle once more, the host ends the run with exit code 3.
#include "platform/host/headless/host.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/host/headless/png.h"
#include "platform/host/window_scale.h"

namespace qor::host {
namespace {

constexpr int kScriptEnded = 3;
constexpr int kBadScript = 2;

}  // namespace

HeadlessHost::HeadlessHost(ScreenInfo screen) : screen_(screen) {
  pointerX_ = screen_.width / 2;
  pointerY_ = screen_.height / 2;
}

HeadlessHost::HeadlessHost(ScreenInfo screen, std::string_view script) : HeadlessHost(screen) {
  int line = 0;
  std::string why;
  if (ParseScript(script, &steps_, &line, &why)) {
    scripted_ = true;
  } else {
    steps_.clear();
    scriptError_ = "line " + std::to_string(line) + ": " + why;
  }
}

HeadlessHost::~HeadlessHost() = default;

std::unique_ptr<HeadlessHost> HeadlessHost::FromEnvironment(std::string* error, int* exitCode) {
  ScreenInfo screen;
  if (const char* size = std::getenv("QORSCR_SCREEN"); size && *size) {
    if (!ParseScreenSize(size, &screen)) {
      *error = "QORSCR_SCREEN must be WxH or WxH:AX:AY, not \"" + std::string(size) + "\"";
      *exitCode = kBadScript;
      return nullptr;
    }
  }
  const char* path = std::getenv("QORSCR_SCRIPT");
  if (!path || !*path) {
    *error = "no input script: set QORSCR_SCRIPT";
    *exitCode = 1;
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read the input script " + std::string(path);
    *exitCode = kBadScript;
    return nullptr;
  }
  std::stringstream text;
  text << file.rdbuf();
  auto host = std::make_unique<HeadlessHost>(screen, text.str());
  if (const int scale = WindowScaleFromSetting(std::getenv("QORSCR_SCALE")); scale > 0) {
    host->SetWindowScale(scale);
  }
  if (!host->ScriptError().empty()) {
    *error = std::string(path) + " " + host->ScriptError();
    *exitCode = kBadScript;
    return nullptr;
  }
  return host;
}

void HeadlessHost::ComposeScreen(std::vector<uint32_t>& pixels) const {
  pixels.assign(static_cast<size_t>(screen_.width) * static_cast<size_t>(screen_.height), 0);
  for (const auto& m : surfaces_) {
    if (!m->visible) continue;
    const Surface& s = m->surface;
    const int k = s.scale;
    const int x0 = std::max(0, s.screenX), y0 = std::max(0, s.screenY);
    const int x1 = std::min(screen_.width, s.screenX + k * s.width);
    const int y1 = std::min(screen_.height, s.screenY + k * s.height);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = s.pixels + static_cast<size_t>((y - s.screenY) / k) * static_cast<size_t>(s.stride);
      uint32_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(screen_.width);
      if (k == 1) {
        std::copy(row + (x0 - s.screenX), row + (x1 - s.screenX), out + x0);
        continue;
      }
      for (int x = x0; x < x1; ++x) out[x] = row[(x - s.screenX) / k];
    }
  }
}

bool HeadlessHost::WriteScreenshot(const std::string& path, std::string* error) const {
  std::vector<uint32_t> pixels;
  ComposeScreen(pixels);
  return WriteRgbPng(path, pixels.data(), screen_.width, screen_.height, error);
}

Surface* HeadlessHost::CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                                     int height) {
  auto m = std::make_unique<MemorySurface>();
  m->kind = options.kind;
  m->surface.scale = options.kind == SurfaceKind::kSaver ? 1 : std::max(1, options.scale);
  width = std::max(1, width);
  height = std::max(1, height);
  m->memory.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  m->surface.pixels = m->memory.data();
  m->surface.width = width;
  m->surface.height = height;
  m->surface.stride = width;
  m->surface.screenX = x;
  m->surface.screenY = y;
  surfaces_.push_back(std::move(m));
  return &surfaces_.back()->surface;
}

void HeadlessHost::MoveSurface(Surface* surface, int x, int y, int width, int height) {
  for (auto& m : surfaces_) {
    if (&m->surface != surface) continue;
    width = std::max(1, width);
    height = std::max(1, height);
    if (width != surface->width || height != surface->height) {
      std::vector<uint32_t> memory(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
      const int cw = std::min(width, surface->width), ch = std::min(height, surface->height);
      for (int row = 0; row < ch; ++row) {
        std::copy(m->memory.begin() + static_cast<ptrdiff_t>(row) * surface->stride,
                  m->memory.begin() + static_cast<ptrdiff_t>(row) * surface->stride + cw,
                  memory.begin() + static_cast<ptrdiff_t>(row) * width);
      }
      m->memory.swap(memory);
      surface->pixels = m->memory.data();
      surface->width = width;
      surface->height = height;
      surface->stride = width;
      surface->changed.Clear();
    }
    surface->screenX = x;
    surface->screenY = y;
    return;
  }
}

void HeadlessHost::ShowSurface(Surface* surface, bool visible) {
  for (auto& m : surfaces_) {
    if (&m->surface == surface) m->visible = visible;
  }
}

void HeadlessHost::RaiseSurface(Surface* surface) {
  auto it = std::find_if(surfaces_.begin(), surfaces_.end(),
                         [&](const auto& m) { return &m->surface == surface; });
  if (it == surfaces_.end()) return;
  auto m = std::move(*it);
  surfaces_.erase(it);
  surfaces_.push_back(std::move(m));
}

void HeadlessHost::DestroySurface(Surface* surface) {
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                 [&](const auto& m) { return &m->surface == surface; }),
                  surfaces_.end());
}

void HeadlessHost::Present(Surface* surface) { surface->changed.Clear(); }

void HeadlessHost::Deliver(const ScriptStep& step) {
  InputEvent e = step.event;
  // The pointer stays on the screen. An event without a point of its own
  // (a key, a click at the pointer) takes the pointer's place when it is
  // taken, after the moves released with it.
  if (e.kind == EventKind::kKeyDown || e.kind == EventKind::kKeyUp) {
    e.x = e.y = INT32_MIN;
  } else if (e.x != INT32_MIN) {
    e.x = std::clamp(e.x, 0, screen_.width - 1);
    e.y = std::clamp(e.y, 0, screen_.height - 1);
  }
  events_.push_back(e);
}

void HeadlessHost::RunDueSteps(bool idle) {
  while (nextStep_ < steps_.size() && stepDueMicros_ <= NowMicros()) {
    const ScriptStep& step = steps_[nextStep_];
    switch (step.kind) {
      case ScriptStep::Kind::kWait:
        stepDueMicros_ += static_cast<uint64_t>(step.waitMs) * 1000;
        break;
      case ScriptStep::Kind::kEvent: Deliver(step); break;
      case ScriptStep::Kind::kScreenshot: {
        // Only once the program has taken the input before it and is idle.
        if (!idle || !events_.empty()) return;
        std::string error;
        if (!WriteScreenshot(step.file, &error)) {
          std::fprintf(stderr, "qorscr: script line %d: %s\n", step.line, error.c_str());
          InputEvent end;
          end.kind = EventKind::kTerminate;
          end.exitCode = kBadScript;
          events_.push_back(end);
          terminated_ = true;
          nextStep_ = steps_.size();
          return;
        }
        break;
      }
    }
    ++nextStep_;
  }
}

bool HeadlessHost::PollEvent(InputEvent& event) {
  RunDueSteps(false);
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  if (event.x == INT32_MIN) {
    event.x = pointerX_;
    event.y = pointerY_;
  }
  // An event happens when the program takes it: the clock stands still
  // between the frames in which it runs.
  event.timeMicros = NowMicros();
  if (event.kind == EventKind::kPointerMove || event.kind == EventKind::kButtonDown ||
      event.kind == EventKind::kButtonUp) {
    pointerX_ = event.x;
    pointerY_ = event.y;
  }
  return true;
}

void HeadlessHost::WaitUntil(uint64_t deadlineMicros) {
  (void)deadlineMicros;  // every wait is one frame
  RunDueSteps(true);
  // The script has ended once its last step ran and its last wait has
  // run out: a script that ends with "wait 1000" lets the program run for
  // that second first.
  if (scripted_ && !terminated_ && nextStep_ >= steps_.size() &&
      stepDueMicros_ <= NowMicros() && events_.empty()) {
    terminated_ = true;
    std::fputs("qorscr: the input script ended while the program was still running\n", stderr);
    InputEvent end;
    end.kind = EventKind::kTerminate;
    end.exitCode = kScriptEnded;
    events_.push_back(end);
  }
  ++frames_;
  if (frameObserver_) frameObserver_();
}

uint64_t HeadlessHost::NowMicros() const { return frames_ * 1000000 / 60; }

TimeOfDay HeadlessHost::LocalTime() const {
  // The virtual day starts at midnight.
  const uint64_t hundredths = NowMicros() / 10000;
  TimeOfDay t;
  t.hundredths = static_cast<int>(hundredths % 100);
  t.seconds = static_cast<int>(hundredths / 100 % 60);
  t.minutes = static_cast<int>(hundredths / 6000 % 60);
  t.hours = static_cast<int>(hundredths / 360000 % 24);
  return t;
}

void HeadlessHost::SetCursorImage(const CursorImage* image) {
  cursorVisible_ = image != nullptr;
  if (image) cursorImage_ = *image;
}

void HeadlessHost::PointerPosition(int& x, int& y) const {
  x = pointerX_;
  y = pointerY_;
}

void HeadlessHost::SetPointerPosition(int x, int y) {
  pointerX_ = std::clamp(x, 0, screen_.width - 1);
  pointerY_ = std::clamp(y, 0, screen_.height - 1);
}

std::vector<std::string> HeadlessHost::ChildEnvironment() const {
  return {"QORSCR_HOST=headless",
          "QORSCR_SCREEN=" + std::to_string(screen_.width) + "x" + std::to_string(screen_.height) +
              ":" + std::to_string(screen_.aspectX) + ":" + std::to_string(screen_.aspectY),
          "QORSCR_SCALE=" + std::to_string(windowScale_)};
}

}  // namespace qor::host
