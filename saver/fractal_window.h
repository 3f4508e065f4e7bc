// SPDX-License-Identifier: MIT
// The saver's main window: a ScreenSaverWindow that draws fractals.
//
// It holds copies of the settings, four point buffers, the drawing colour and
// the screen mapping. The constructor reads the settings, checks the memory,
// allocates the buffers, picks the colour and computes the first picture;
// AfterCreate starts timer 1. Every WM_TIMER that finds no morph running
// computes the next picture, and every idle turn of the message loop
// (AnimationStep) draws one frame of the running morph.
#pragma once

#include <cstdint>

#include "config/setting_options.h"
#include "engine/point_buffer.h"
#include "engine/screen_mapping.h"
#include "platform/windows.h"
#include "saver/screen_saver_window.h"

namespace qor::saver {

class FractalWindow : public ScreenSaverWindow {
 public:
  // `overrides`: the settings given on the command line for this run, in
  // place of what CONTROL.INI holds.
  FractalWindow(qor::objects::WindowObject* parent, LPCSTR title,
                const qor::config::SettingOverrides& overrides = {});
  ~FractalWindow() override;

  void AfterCreate() override;
  void AnimationStep() override;

  // The WM_TIMER response: a new picture when no morph runs.
  void WMTimer(qor::objects::Message& msg);

  // Moves the points on the screen from `shown` to `newPoints`, then copies
  // `newPoints` into `shown`.
  void DrawFrame(qor::engine::PointBuffer& newPoints, qor::engine::PointBuffer& shown);

  // The fields, in their order.
  int16_t maxPoints = 0;
  int16_t morphStep = 0;
  int16_t morphSteps = 0;
  int16_t timerInterval = 0;
  bool randomMutations = false;
  bool randomColor = false;
  qor::engine::PointBuffer currentFrame;
  qor::engine::PointBuffer morphStart;
  qor::engine::PointBuffer morphTarget;
  qor::engine::PointBuffer lastDrawn;
  COLORREF drawingColor = 0;
  int16_t screenWidth = 0;
  int16_t screenHeight = 0;
  qor::engine::ScreenMapping screenMapping{};

  const qor::objects::ResponseTable& Responses() const override;
  static const qor::objects::ResponseTable responses;
};

// SetTimer's period for a Timer Interval of `seconds`, formed in 32 bits:
// every accepted interval, up to 600 s, is exactly that many seconds.
DWORD PictureTimerPeriod(int16_t seconds);

}  // namespace qor::saver
