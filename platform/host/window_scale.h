// SPDX-License-Identifier: MIT
// The scale at which a host shows ordinary windows (dialogs, message boxes,
// the help window) on a dense screen: every pixel of theirs covers
// scale x scale pixels of the screen, so they keep their size to the eye.
// The saver's own picture is never scaled: one point is one screen pixel.
#pragma once

namespace qor::host {

inline constexpr int kMaxWindowScale = 8;

// QORSCR_SCALE: a whole number from 1 to kMaxWindowScale; 0 when the
// setting is absent or anything else, so the screen decides.
int WindowScaleFromSetting(const char* value);

// QORSCR_SCALE from the environment, for WindowScaleFromSetting. A value
// that is set but names no scale ("0", "9", "abc", "1.5") is said in one
// line on standard error, and the screen decides as if it were unset.
const char* ScaleSettingFromEnvironment();

// 1 below 192 dots an inch, 2 from 192, 3 from 288, and so on: the screens
// of the era had 96.
int WindowScaleForDpi(double dpi);

// Dots an inch from a size in pixels and whole millimetres, 0 when the
// millimetres are unknown. The millimetres are rounded, so the result is
// given the benefit of that rounding: the highest density they allow.
double DpiFromPhysicalSize(int pixels, int millimetres);

}  // namespace qor::host
