// SPDX-License-Identifier: MIT
// The saver's settings: eight keys of the section "Screen Saver.Qor Fractals"
// in the profile file "CONTROL.INI".
//
// They are read afresh when the saver window is built and when the setup
// dialog opens, and written only when the setup dialog is confirmed; there is
// no cache. LoadSettings passes on whatever the file holds; the saver takes
// its values through EffectiveSettings.
#pragma once

#include <cstdint>
#include <string>

#include "config/color_table.h"
#include "platform/wintypes.h"

namespace qor::config {

inline constexpr char kSettingsFile[] = "CONTROL.INI";
inline constexpr char kSettingsSection[] = "Screen Saver.Qor Fractals";

// The keys as stored, in the order they are read and written.
inline constexpr char kKeyMaxPoints[] = "MaxPoints";
inline constexpr char kKeyDrawingColor[] = "Drawing Color";
inline constexpr char kKeyRandomColor[] = "Random Color";
inline constexpr char kKeyMorphSteps[] = "Morph Steps";
inline constexpr char kKeyTimerInterval[] = "Timer Interval";
inline constexpr char kKeyRandomMutations[] = "Random Mutations";
inline constexpr char kKeyPwProtected[] = "PWProtected";
inline constexpr char kKeyPassword[] = "Password";

// The password's stored form and its terminator.
inline constexpr int kPasswordBufferSize = 64;

// The ranges the setup dialog accepts.
struct SettingRange {
  INT16 low;
  INT16 high;
  constexpr bool Contains(INT16 v) const { return v >= low && v <= high; }
};
inline constexpr SettingRange kMaxPointsRange{1, 16383};
inline constexpr SettingRange kMorphStepsRange{1, 250};
inline constexpr SettingRange kTimerIntervalRange{1, 600};

// One field per key, in key order; the initial values are the defaults.
struct SaverSettings {
  INT16 maxPoints = 1000;             // points per picture
  COLORREF drawingColor = 0x0000FFFF;  // yellow, when randomColor is off
  bool randomColor = false;           // a ColorTable colour at random each start
  INT16 morphSteps = 25;              // frames of one morph
  INT16 timerInterval = 15;           // seconds between two pictures
  bool randomMutations = true;        // alter one coefficient before iterating
  bool pwProtected = false;           // ask for the password before ending
  char password[kPasswordBufferSize] = {};  // the stored (scrambled) form

  bool operator==(const SaverSettings&) const = default;
};

// Reads the eight keys, each with its default. Flags are true only for a
// stored 1. At most 63 characters of the password arrive.
SaverSettings LoadSettings();

// Writes the eight keys in order, also those that did not change. The
// password is written as it is (already the stored form); an empty one as an
// empty value. Each key is replaced whole or not at all. Stops at the first
// write that fails and returns false, with the reason in errno.
bool SaveSettings(const SaverSettings& settings);

// Writes only the password key (the stored form): true when it is stored,
// false with the reason in errno when the old one stays.
bool SavePassword(const char* storedForm);

// Where CONTROL.INI is, as a message names it.
std::string SettingsFilePath();

// The message box for settings that could not be written: the file and
// the reason (an errno value), with the exclamation icon and OK.
void ShowWriteFailure(HWND owner, int error);

// The exit code of a program that ends with changes it could not write.
inline constexpr int kUnsavedExitCode = 1;

// The settings as the saver uses them. The setup dialog only stores values
// inside its ranges; anything else was put into CONTROL.INI by hand, and such
// a value falls back to its key's default, as if the key were missing: a
// MaxPoints of 0 or 20000 gives the usual 1000 points, a Morph Steps of 0 the
// usual 25 frames, a Timer Interval of 0 or -1 the usual 15 seconds. So the
// point buffers keep their size limit, the morph never divides by zero and
// the timer always fires. Colours, flags and the password pass unchanged.
SaverSettings EffectiveSettings(const SaverSettings& stored);

}  // namespace qor::config
