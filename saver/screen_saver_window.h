// SPDX-License-Identifier: MIT
// The generic saver window: a borderless, top-most popup over the whole
// screen that hides the pointer and wakes on a key, a mouse button or a real
// movement of the mouse. It draws nothing; FractalWindow derives from it and
// supplies AnimationStep.
#pragma once

#include "platform/objects/window.h"

namespace qor::saver {

class ScreenSaverWindow : public objects::Window {
 public:
  // Hides the pointer, loads the EMPTY cursor, and makes the window a
  // WS_POPUP with WS_EX_TOPMOST. A derived window sets backgroundIndex in
  // its constructor: the class is registered only when the window is made.
  ScreenSaverWindow(objects::WindowObject* parent, LPCSTR title);
  ~ScreenSaverWindow() override;

  // The input rules, then DefWindowProc for every message.
  void HandleDefault(objects::Message& message) override;
  LPCSTR WindowClassName() override;
  void FillWindowClass(WNDCLASS& wc) override;
  // Records the pointer position and covers the screen.
  void AfterCreate() override;

  // One frame of the animation; the application calls it whenever the queue
  // is empty. This window has none.
  virtual void AnimationStep();

  // Shows the pointer, asks for the password when protection is on, and
  // closes the window unless the prompt was cancelled.
  void WakeUp();

  // SC_SCREENSAVE is answered with 1 and goes no further: a saver that is
  // already running starts nothing.
  void OnSysCommand(objects::Message& message);

  const objects::ResponseTable& Responses() const override;
  static const objects::ResponseTable responses;

  // The stock object that becomes the class background brush. Zero
  // (WHITE_BRUSH) until the derived window sets it.
  int16_t backgroundIndex = 0;
  bool cancelled = false;
  bool pwProtected = false;
  char password[64] = {};  // the stored scrambled password
  HCURSOR blankCursor = 0;
  bool ignoreNextMove = true;
  POINT startCursorPos = {0, 0};
};

}  // namespace qor::saver
