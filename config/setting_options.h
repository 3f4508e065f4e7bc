// SPDX-License-Identifier: MIT
// The settings as command-line options, for one run of the saver: they
// override what CONTROL.INI holds and write nothing. Screen-saver daemons
// pass a module's settings this way (their settings dialogs are built
// from the options a module declares), in their one-dash style:
//
//   -points N          MaxPoints, 1 to 16383
//   -steps N           Morph Steps, 1 to 250
//   -interval N        Timer Interval in seconds, 1 to 600
//   -color C           Drawing Color: a name of the sixteen ("dark-blue"),
//                      their number 0 to 15 in the colour list's order,
//                      0x00BBGGRR or #RRGGBB; it also turns Random Color off
//   -random-color, -no-random-color
//   -mutations, -no-mutations
//
// and in GNU's: "--points 5000", "--points=5000" ("-points=5000" too). The
// numbers follow the setup dialog's rules and ranges, and a refused one
// gets the dialog's own message. The password is no option: it is set in
// the setup dialog only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"

namespace qor::config {

struct SettingOverrides {
  std::optional<INT16> maxPoints = std::nullopt;
  std::optional<COLORREF> drawingColor = std::nullopt;
  std::optional<bool> randomColor = std::nullopt;
  std::optional<INT16> morphSteps = std::nullopt;
  std::optional<INT16> timerInterval = std::nullopt;
  std::optional<bool> randomMutations = std::nullopt;
};

// Reads the setting options among `args` (the words after the program's
// name); words that are none of them are left alone, for the mode and the
// host. The last of a repeated option counts. False with a one-line
// reason in `error` ("-points 0: Number must be in the range 1-16383!")
// when a value is refused or missing.
bool ReadSettingOptions(const std::vector<std::string>& args, SettingOverrides& overrides,
                        std::string& error);

// The words of a Windows command line: runs of characters above code 32.
std::vector<std::string> CommandLineWords(std::string_view commandLine);

// `settings` with the given options in place of the stored values.
SaverSettings WithOverrides(SaverSettings settings, const SettingOverrides& overrides);

}  // namespace qor::config
