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
#include <iterator>
#include <string>

#include "config/color_table.h"
#include "platform/wintypes.h"

namespace qor::config {

inline constexpr char kSettingsFile[] = "CONTROL.INI";
inline constexpr char kSettingsSection[] = "Screen Saver.Qor Fractals";

// The password's stored form and its terminator.
inline constexpr int kPasswordBufferSize = 64;
using PasswordText = char[kPasswordBufferSize];

// The ranges the setup dialog accepts.
struct SettingRange {
  INT16 low;
  INT16 high;
  constexpr bool Contains(INT16 v) const { return v >= low && v <= high; }
};

// One field per key, in key order. A new record holds every key's default
// (kSettings below).
struct SaverSettings {
  SaverSettings();

  INT16 maxPoints;         // points per picture
  COLORREF drawingColor;   // when randomColor is off
  bool randomColor;        // a ColorTable colour at random each start
  INT16 morphSteps;        // frames of one morph
  INT16 timerInterval;     // seconds between two pictures
  bool randomMutations;    // alter one coefficient before iterating
  bool pwProtected;        // ask for the password before ending
  PasswordText password;   // the stored (scrambled) form

  bool operator==(const SaverSettings&) const = default;
};

// How a key's value is stored, read and written.
enum class SettingKind {
  kNumber,    // a signed 16-bit number, read with GetPrivateProfileInt
  kColor,     // a colour 0x00BBGGRR, read with ReadProfileLong
  kFlag,      // read with GetPrivateProfileInt, true only for a stored 1
  kPassword,  // the stored form as it is, at most 63 characters of it
};

// One setting: its key, its kind, its default and the field that holds it
// (of its kind's pointer; the others are null). Numbers have the range the
// setup dialog accepts; a number outside it (a hand-edited file) is used as
// its default.
struct SettingDescription {
  const char* key;
  SettingKind kind;
  LONG defaultValue;   // a flag's as 1 or 0; the password's default is empty
  SettingRange range;  // kNumber only
  INT16 SaverSettings::*number = nullptr;
  COLORREF SaverSettings::*color = nullptr;
  bool SaverSettings::*flag = nullptr;
  PasswordText SaverSettings::*text = nullptr;

  // The field's value as WriteProfileLong stores it: a number sign-extended,
  // a colour's 32 bits, a flag as 1 or 0 (not for the password).
  constexpr LONG StoredValue(const SaverSettings& s) const {
    if (number) return s.*number;
    if (color) return static_cast<LONG>(s.*color);
    return flag && s.*flag ? 1 : 0;
  }
  // The field from a stored number, as the readers take it: a number's low
  // 16 bits, a flag true only for 1 (not for the password).
  constexpr void SetFromStored(SaverSettings& s, LONG value) const {
    if (number) s.*number = static_cast<INT16>(value);
    if (color) s.*color = static_cast<COLORREF>(value);
    if (flag) s.*flag = value == 1;
  }
};

constexpr SettingDescription NumberSetting(const char* key, INT16 defaultValue, SettingRange range,
                                           INT16 SaverSettings::*field) {
  return {key, SettingKind::kNumber, defaultValue, range, field};
}
constexpr SettingDescription ColorSetting(const char* key, COLORREF defaultValue,
                                          COLORREF SaverSettings::*field) {
  return {key, SettingKind::kColor, static_cast<LONG>(defaultValue), {}, nullptr, field};
}
constexpr SettingDescription FlagSetting(const char* key, bool defaultValue,
                                         bool SaverSettings::*field) {
  return {key, SettingKind::kFlag, defaultValue ? 1 : 0, {}, nullptr, nullptr, field};
}
constexpr SettingDescription PasswordSetting(const char* key, PasswordText SaverSettings::*field) {
  return {key, SettingKind::kPassword, 0, {}, nullptr, nullptr, nullptr, field};
}

// The eight settings, in the order their keys are read and written, in the
// section kSettingsSection of kSettingsFile.
inline constexpr SettingDescription kSettings[] = {
    NumberSetting("MaxPoints", 1000, {1, 16383}, &SaverSettings::maxPoints),
    ColorSetting("Drawing Color", 0x0000FFFF /* yellow */, &SaverSettings::drawingColor),
    FlagSetting("Random Color", false, &SaverSettings::randomColor),
    NumberSetting("Morph Steps", 25, {1, 250}, &SaverSettings::morphSteps),
    NumberSetting("Timer Interval", 15, {1, 600}, &SaverSettings::timerInterval),
    FlagSetting("Random Mutations", true, &SaverSettings::randomMutations),
    FlagSetting("PWProtected", false, &SaverSettings::pwProtected),
    PasswordSetting("Password", &SaverSettings::password),
};

// The password's, which SavePassword writes alone.
inline constexpr const SettingDescription& kPasswordSetting = kSettings[std::size(kSettings) - 1];
static_assert(kPasswordSetting.kind == SettingKind::kPassword);

// The description of a number field: DescriptionOf(&SaverSettings::morphSteps).range.
constexpr const SettingDescription& DescriptionOf(INT16 SaverSettings::*field) {
  for (const SettingDescription& setting : kSettings) {
    if (setting.number == field) return setting;
  }
  return kSettings[0];  // not reached: every number field is described
}
constexpr SettingRange RangeOf(INT16 SaverSettings::*field) { return DescriptionOf(field).range; }

inline SaverSettings::SaverSettings() : password{} {
  for (const SettingDescription& setting : kSettings) {
    setting.SetFromStored(*this, setting.defaultValue);
  }
}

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
