// SPDX-License-Identifier: MIT
#include "saver/fractal_window.h"

#include <cstring>
#include <iterator>

#include "config/settings.h"
#include "engine/attractor.h"
#include "engine/random_source.h"
#include "saver/memory_check.h"
#include "saver/morph_interpolation.h"

namespace qor::saver {

namespace {

constexpr UINT kPictureTimer = 1;

const char kNoMemoryText[] =
    "Sorry, not enough memory available to run screen saver!\r"
    "Decrease the number of points and try again!";
const char kNoMemoryCaption[] = "Qor Screen Saver";

// The shortage message, then the end of the program with exit code 1. The
// window does not exist yet, so the box has no owner; the pointer that the
// saver window hid comes back as the arrow so the user can answer it.
[[noreturn]] void ReportNoMemory() {
  ShowCursor(TRUE);
  SetCursor(LoadCursor(0, IDC_ARROW));
  MessageBox(0, kNoMemoryText, kNoMemoryCaption, MB_OK | MB_ICONSTOP);
  qor::kernel::ExitProgram(1);
}

const qor::objects::ResponseEntry kFractalMessages[] = {
    {WM_TIMER, qor::objects::Respond(&FractalWindow::WMTimer)}};

}  // namespace

const qor::objects::ResponseTable FractalWindow::responses = {
    &ScreenSaverWindow::responses, kFractalMessages, std::size(kFractalMessages), nullptr, 0};
const qor::objects::ResponseTable& FractalWindow::Responses() const { return responses; }

DWORD PictureTimerPeriod(int16_t seconds) {
  return static_cast<DWORD>(static_cast<int32_t>(seconds)) * 1000u;
}

FractalWindow::FractalWindow(qor::objects::WindowObject* parent, LPCSTR title,
                             const qor::config::SettingOverrides& overrides)
    : ScreenSaverWindow(parent, title) {
  // The class is registered from backgroundIndex when the window is created,
  // so the black brush must be in place before then; the saver window's own
  // construction leaves the field alone.
  backgroundIndex = BLACK_BRUSH;

  // Settings as the saver really uses them: values that only a hand-edited
  // profile can hold are brought back into range first; the command line's
  // options, already in range, replace what they name.
  const qor::config::SaverSettings settings = qor::config::WithOverrides(
      qor::config::EffectiveSettings(qor::config::LoadSettings()), overrides);
  maxPoints = settings.maxPoints;
  drawingColor = settings.drawingColor;
  randomColor = settings.randomColor;
  morphSteps = settings.morphSteps;
  timerInterval = settings.timerInterval;
  randomMutations = settings.randomMutations;
  pwProtected = settings.pwProtected;
  std::memcpy(password, settings.password, sizeof password);

  if (!EnoughMemory(maxPoints, GetFreeSpace(0), GlobalCompact(0))) ReportNoMemory();

  currentFrame.Allocate(maxPoints);
  lastDrawn.Allocate(maxPoints);
  morphStart.Allocate(maxPoints);
  morphTarget.Allocate(maxPoints);

  qor::engine::RandomSource& random = qor::engine::TheRandomSource();
  const qor::kernel::TimeOfDay now = qor::kernel::GetTimeOfDay();
  random.SeedFromClock(now.hours, now.minutes, now.seconds, now.hundredths);

  if (randomColor) {
    // Black would draw nothing on the black screen: draw until it is not.
    do {
      drawingColor = qor::config::ColorTable[random.Random(16)];
    } while (drawingColor == 0);
  }

  HDC screen = GetWindowDC(0);
  screenWidth = static_cast<int16_t>(GetDeviceCaps(screen, HORZRES));
  screenHeight = static_cast<int16_t>(GetDeviceCaps(screen, VERTRES));
  const int16_t aspectX = static_cast<int16_t>(GetDeviceCaps(screen, ASPECTX));
  const int16_t aspectY = static_cast<int16_t>(GetDeviceCaps(screen, ASPECTY));
  screenMapping = qor::engine::ComputeScreenMapping(screenWidth, screenHeight, aspectX, aspectY);
  ReleaseDC(0, screen);

  const qor::engine::ScreenPoint centre{screenMapping.centreX, screenMapping.centreY};
  for (int i = 1; i <= maxPoints; ++i) {
    morphStart[i] = centre;
    // The first frame erases what lastDrawn holds; giving both buffers the
    // centre keeps that erase on a defined pixel.
    currentFrame[i] = centre;
    lastDrawn[i] = centre;
  }

  qor::engine::GenerateAttractor(maxPoints, randomMutations, screenMapping, random, morphTarget);
  // The first morph grows out of the centre dot and, unlike later ones,
  // also draws its step 0.
  morphStep = 0;
}

FractalWindow::~FractalWindow() {
  KillTimer(hwnd, kPictureTimer);
  morphTarget.Free();
  morphStart.Free();
  lastDrawn.Free();
  currentFrame.Free();
}

void FractalWindow::AfterCreate() {
  ScreenSaverWindow::AfterCreate();
  SetTimer(hwnd, kPictureTimer, PictureTimerPeriod(timerInterval), nullptr);
}

void FractalWindow::WMTimer(qor::objects::Message&) {
  // A tick that comes while a morph runs is dropped: the next picture waits
  // for the first tick after the morph, so morphTarget never changes under
  // a running morph.
  if (morphStep < 0) {
    qor::engine::GenerateAttractor(maxPoints, randomMutations, screenMapping,
                                   qor::engine::TheRandomSource(), morphTarget);
    morphStep = 1;
  }
}

void FractalWindow::AnimationStep() {
  if (morphStep < 0) return;
  // The weights once for the frame; every point with the same two.
  InterpolateFrame(morphStart, morphTarget, currentFrame, maxPoints,
                   ComputeMorphWeights(morphSteps, morphStep));
  DrawFrame(currentFrame, lastDrawn);
  ++morphStep;
  if (morphStep > morphSteps) {
    // The frame just drawn blacked out every new point that shares its pixel
    // with an old point of a higher number; drawing the finished picture
    // once more over itself brings them all back.
    DrawFrame(currentFrame, lastDrawn);
    for (int i = 1; i <= maxPoints; ++i) morphStart[i] = morphTarget[i];
    morphStep = -1;
  }
}

void FractalWindow::DrawFrame(qor::engine::PointBuffer& newPoints,
                              qor::engine::PointBuffer& shown) {
  // The window covers the screen without border or caption, so its
  // coordinates are screen coordinates.
  HDC dc = GetWindowDC(hwnd);
  // Erase and set alternate point by point, as they always have: a new
  // point on the pixel of an old point with a higher number stays dark
  // until a later frame.
  for (int i = 1; i <= maxPoints; ++i) {
    SetPixel(dc, shown[i].x, shown[i].y, 0);
    SetPixel(dc, newPoints[i].x, newPoints[i].y, drawingColor);
  }
  ReleaseDC(hwnd, dc);
  for (int i = 1; i <= maxPoints; ++i) shown[i] = newPoints[i];
}

}  // namespace qor::saver
