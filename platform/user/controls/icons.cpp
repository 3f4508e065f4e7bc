// SPDX-License-Identifier: MIT
// The standard icons, drawn by the layer: stop, exclamation, information
// (asterisk), question and the application's plain window. 32 x 32 pixels,
// hard-edged, in the bright colours of the era's 16-colour palette.
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/controls/controls.h"
#include "platform/user/solid_paint.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

constexpr int kSize = 32;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// A disc of radius 15 about the icon's centre with a one-pixel outline.
// Distances are measured between pixel centres in half pixels, so the
// disc is symmetric about (15.5, 15.5).
void Disc(HDC dc, int x0, int y0, COLORREF fill, COLORREF outline) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      const int d = dx * dx + dy * dy;
      if (d <= 27 * 27) DotSolid(dc, x0 + x, y0 + y, fill);
      else if (d <= 31 * 31) DotSolid(dc, x0 + x, y0 + y, outline);
    }
  }
}

// A triangle standing on its base, apex at the top centre.
void Triangle(HDC dc, int x0, int y0, COLORREF fill, COLORREF outline) {
  for (int y = 1; y < 31; ++y) {
    // Half-width grows one pixel every two rows.
    const int half = (y + 1) / 2;
    const int left = 16 - half, right = 15 + half;
    for (int x = left; x <= right; ++x) {
      const bool edge = x <= left || x >= right || y == 30;
      DotSolid(dc, x0 + x, y0 + y, edge ? outline : fill);
    }
  }
}

// One bold character, centred on the icon's column 16 with its baseline
// at `baseline`.
void Mark(HDC dc, int x0, int y0, const char* text, int baseline, int pixels, COLORREF color) {
  HFONT font = CreateFont(-pixels, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "Helv");
  HGDIOBJ old = SelectObject(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  const UINT oldAlign = SetTextAlign(dc, TA_CENTER | TA_BASELINE);
  TextOut(dc, x0 + 16, y0 + baseline, text, 1);
  SetTextAlign(dc, oldAlign);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
  SelectObject(dc, old);
  DeleteObject(font);
}

void StopIcon(HDC dc, int x, int y) {
  Disc(dc, x, y, kRed, kBlack);
  // A white cross, three pixels thick.
  for (int i = 9; i <= 22; ++i) {
    for (int t = -1; t <= 1; ++t) {
      DotSolid(dc, x + i + t, y + i, kWhite);
      DotSolid(dc, x + 31 - i + t, y + i, kWhite);
    }
  }
}

void ApplicationIcon(HDC dc, int x, int y) {
  const RECT frame{static_cast<int16_t>(x + 2), static_cast<int16_t>(y + 4),
                   static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 28)};
  FillSolid(dc, frame, kWhite);
  FillSolid(dc, x + 2, y + 4, x + 30, y + 9, kNavy);
  FrameSolid(dc, frame, kBlack);
}

}  // namespace

bool DrawStandardIcon(HDC dc, int x, int y, int ordinal) {
  switch (ordinal) {
    case IDI_HAND_ID: StopIcon(dc, x, y); return true;
    case IDI_EXCLAMATION_ID:
      Triangle(dc, x, y, kYellow, kBlack);
      Mark(dc, x, y, "!", 27, 20, kBlack);
      return true;
    case IDI_ASTERISK_ID:
      Disc(dc, x, y, kBlue, kBlack);
      Mark(dc, x, y, "i", 25, 22, kWhite);
      return true;
    case IDI_QUESTION_ID:
      Disc(dc, x, y, kWhite, kBlack);
      Mark(dc, x, y, "?", 25, 22, kBlue);
      return true;
    case IDI_APPLICATION_ID: ApplicationIcon(dc, x, y); return true;
    default: return false;
  }
}

}  // namespace qor::user
