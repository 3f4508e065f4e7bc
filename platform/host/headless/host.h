// SPDX-License-Identifier: MIT
// The headless host: a screen in memory, a virtual clock and input from a
// script, for tests, for rendering to files and for machines without a
// display.
//
// Every wait moves the virtual clock exactly one frame (1/60 s) forward, so
// a run is fast and the same every time. The surfaces are composed in
// z-order over a black desktop into one screen image.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/script.h"
#include "platform/host/host.h"

namespace qor::host {

class HeadlessHost : public Host {
 public:
  // A screen without a script: no input but what PushEvent gives, and the
  // run never ends on its own.
  explicit HeadlessHost(ScreenInfo screen);
  // A screen driven by a script text. When the text does not parse, the
  // host holds no script and ScriptError() tells why.
  HeadlessHost(ScreenInfo screen, std::string_view script);
  ~HeadlessHost() override;

  // The host of QORSCR_SCREEN, QORSCR_SCALE and QORSCR_SCRIPT (a screen in
  // memory has no density, so its windows are scaled only when
  // QORSCR_SCALE says so). Null when the screen or
  // the script does not parse or the script cannot be read, with a
  // one-line reason in *error and the exit code in *exitCode (2); null with
  // exit code 1 when QORSCR_SCRIPT is not set.
  static std::unique_ptr<HeadlessHost> FromEnvironment(std::string* error, int* exitCode);

  // Empty when the script parsed (or there is none).
  const std::string& ScriptError() const { return scriptError_; }

  // The screen as it looks now: width x height pixels of 0x00RRGGBB.
  void ComposeScreen(std::vector<uint32_t>& pixels) const;
  // One part of it: the pixels of `area` (inside the screen), rows packed,
  // so that a recorder that knows what changed composes only that.
  void ComposeArea(const PixelRect& area, std::vector<uint32_t>& pixels) const;
  // Where one surface alone shows all of `area` (the top-most visible one
  // that covers it, unscaled): its pixel at the area's top-left, with its
  // stride in `stride`, for a recorder to read in place of a composed copy.
  // Null where the area shows more than one surface, or none.
  const uint32_t* ShownAlone(const PixelRect& area, int* stride) const;
  // Writes the composed screen as a PNG file; false with a reason.
  bool WriteScreenshot(const std::string& path, std::string* error) const;
  // Called after every frame step of the virtual clock.
  void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
  // Input for tests, delivered by the next PollEvent.
  void PushEvent(const InputEvent& event) { events_.push_back(event); }
  // The cursor image the layer set last (null: hidden).
  bool CursorVisible() const { return cursorVisible_; }
  const CursorImage& LastCursorImage() const { return cursorImage_; }
  // How many frames the clock has moved.
  uint64_t Frames() const { return frames_; }
  // How many alert sounds the layer asked for; the memory screen makes no
  // sound, it counts them.
  uint64_t Beeps() const { return beeps_; }

  ScreenInfo Screen() const override { return screen_; }
  int WindowScale() const override { return windowScale_; }
  // QORSCR_SCALE's part for screens made in a test.
  void SetWindowScale(int scale) { windowScale_ = scale; }
  Surface* CreateSurface(const SurfaceOptions& options, int x, int y, int width,
                         int height) override;
  void MoveSurface(Surface* surface, int x, int y, int width, int height) override;
  void ShowSurface(Surface* surface, bool visible) override;
  void RaiseSurface(Surface* surface) override;
  void DestroySurface(Surface* surface) override;
  void Present(Surface* surface) override;
  bool PollEvent(InputEvent& event) override;
  void WaitUntil(uint64_t deadlineMicros) override;
  uint64_t NowMicros() const override;
  TimeOfDay LocalTime() const override;
  void SetCursorImage(const CursorImage* image) override;
  void PointerPosition(int& x, int& y) const override;
  void SetPointerPosition(int x, int y) override;
  std::vector<std::string> ChildEnvironment() const override;
  void Beep() override { ++beeps_; }

 private:
  struct MemorySurface {
    Surface surface;
    std::vector<uint32_t> memory;
    ChangedPointMemory points;  // the list of pixels set one at a time
    // A list for the surface's size, empty.
    void GiveList() { GiveChangedPointList(surface, points); }
    SurfaceKind kind = SurfaceKind::kWindow;
    bool visible = false;
  };
  // Releases the script's steps whose time has come.
  void RunDueSteps(bool idle);
  void Deliver(const ScriptStep& step);

  ScreenInfo screen_;
  int windowScale_ = 1;
  std::vector<std::unique_ptr<MemorySurface>> surfaces_;  // bottom first
  std::deque<InputEvent> events_;
  std::function<void()> frameObserver_;
  uint64_t frames_ = 0;
  uint64_t beeps_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool cursorVisible_ = true;
  CursorImage cursorImage_;

  bool scripted_ = false;
  std::vector<ScriptStep> steps_;
  size_t nextStep_ = 0;
  uint64_t stepDueMicros_ = 0;  // when steps_[nextStep_] is due
  bool terminated_ = false;
  std::string scriptError_;
};

}  // namespace qor::host
