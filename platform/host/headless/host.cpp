// SPDX-License-Identifier: MIT
// The headless host. Its clock counts frames: every wait is one frame of
// 1/60 s, so NowMicros is frames * 1000000 / 60, exact and without drift.
//
// The script runs on that clock. Input steps whose time has come are
// released to PollEvent; a screenshot waits until the program has taken
// all input before it and is idle; when the last step is done and the
// program is idle once more, the host ends the run with exit code 3.
#include "platform/host/headless/host.h"

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/bounded_file.h"
#include "platform/host/headless/png.h"
#include "platform/host/printable_text.h"
#include "platform/host/window_scale.h"

namespace qor::host {
namespace {

constexpr int kScriptEnded = 3;
constexpr int kBadScript = 2;

// The script of QORSCR_SCRIPT: a regular file of at most kMaxScriptBytes.
bool ReadScript(const std::string& path, std::string* text, std::string* error) {
  const BoundedFile file = ReadBoundedFile(path, kMaxScriptBytes);
  const std::string name = "the input script " + path;
  switch (file.status) {
    case BoundedFile::Status::kRead: *text = file.bytes; return true;
    case BoundedFile::Status::kMissing: *error = name + " does not exist"; break;
    case BoundedFile::Status::kUnreadable:
      *error = "cannot read " + name + ": " + std::strerror(file.error);
      break;
    case BoundedFile::Status::kDirectory: *error = name + " is a directory"; break;
    case BoundedFile::Status::kNotRegular: *error = name + " is not a regular file"; break;
    case BoundedFile::Status::kTooLarge:
      *error = name + " is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB";
      break;
  }
  return false;
}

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
  std::string text;
  if (!ReadScript(path, &text, error)) {
    *exitCode = kBadScript;
    return nullptr;
  }
  auto host = std::make_unique<HeadlessHost>(screen, text);
  if (const int scale = WindowScaleFromSetting(ScaleSettingFromEnvironment()); scale > 0) {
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
  ComposeArea(PixelRect{0, 0, screen_.width, screen_.height}, pixels);
}

void HeadlessHost::ComposeArea(const PixelRect& area, std::vector<uint32_t>& pixels) const {
  const int64_t width = area.Empty() ? 0 : area.right - area.left;
  const int64_t height = area.Empty() ? 0 : area.bottom - area.top;
  pixels.assign(static_cast<size_t>(width * height), 0);
  if (width == 0) return;
  for (const auto& m : surfaces_) {
    if (!m->visible) continue;
    const Surface& s = m->surface;
    // The part of the surface inside the area, in screen pixels (each of
    // its pixels covers scale x scale of them). A surface may lie partly or
    // wholly off the screen on any side, or be larger than it; 64-bit sums
    // keep a far-off position from wrapping.
    const int64_t k = s.scale;
    const int64_t x0 = std::max<int64_t>(area.left, s.screenX);
    const int64_t y0 = std::max<int64_t>(area.top, s.screenY);
    const int64_t x1 = std::min<int64_t>(area.right, s.screenX + k * s.width);
    const int64_t y1 = std::min<int64_t>(area.bottom, s.screenY + k * s.height);
    if (x1 <= x0 || y1 <= y0) continue;
    for (int64_t y = y0; y < y1; ++y) {
      const uint32_t* row = s.pixels + (y - s.screenY) / k * s.stride;
      uint32_t* out = pixels.data() + (y - area.top) * width;
      if (k == 1) {
        std::copy(row + (x0 - s.screenX), row + (x1 - s.screenX), out + (x0 - area.left));
        continue;
      }
      for (int64_t x = x0; x < x1; ++x) out[x - area.left] = row[(x - s.screenX) / k];
    }
  }
}

const uint32_t* HeadlessHost::ShownAlone(const PixelRect& area, int* stride) const {
  if (area.Empty()) return nullptr;
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it) {
    const MemorySurface& m = **it;
    if (!m.visible) continue;
    const Surface& s = m.surface;
    const int64_t k = s.scale;
    const bool meets = area.left < s.screenX + k * s.width && area.right > s.screenX &&
                       area.top < s.screenY + k * s.height && area.bottom > s.screenY;
    if (!meets) continue;
    const bool covers = k == 1 && area.left >= s.screenX && area.top >= s.screenY &&
                        area.right <= s.screenX + int64_t{s.width} &&
                        area.bottom <= s.screenY + int64_t{s.height};
    if (!covers) return nullptr;
    *stride = s.stride;
    return s.pixels + static_cast<size_t>(area.top - s.screenY) * static_cast<size_t>(s.stride) +
           static_cast<size_t>(area.left - s.screenX);
  }
  return nullptr;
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
  m->GiveList();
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
      m->GiveList();
      surface->ClearChanges();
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

void HeadlessHost::Present(Surface* surface) { surface->ClearChanges(); }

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
          std::fprintf(stderr, "%s: script line %d: %s\n", program_invocation_short_name,
                       step.line, PrintableText(error).c_str());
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
    std::fprintf(stderr, "%s: the input script ended while the program was still running\n",
                 program_invocation_short_name);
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
