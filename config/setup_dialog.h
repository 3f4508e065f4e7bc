// SPDX-License-Identifier: MIT
// The setup dialog: configuration mode's main window, modeless, on the
// dialog resource "SETUP". It shows the eight settings, checks the three
// number fields on OK and writes all eight to CONTROL.INI, and opens the
// About box, the help file and the change-password dialog. Cancel, Escape
// and Close write nothing. Closing it, either way, ends the program. A
// write that fails is said in a message box and the dialog stays open; a
// program closed after that without a good write ends with exit code 1.
#pragma once

#include "config/settings.h"
#include "password/change_password_dialog.h"
#include "platform/objects/dialog.h"

namespace qor::config {

class SetupDialog : public objects::Dialog {
 public:
  SetupDialog(objects::WindowObject* parent, LPCSTR resourceName);

  // Loads the settings into the fields below and fills the controls from
  // them. The dialog manager then puts the focus on the first tab stop, the
  // number of points.
  void AfterCreate() override;

  // The responses, in the order of the table.
  void About(objects::Message& message);
  void Help(objects::Message& message);
  void SetPassword(objects::Message& message);
  void OnCtlColor(objects::Message& message);    // the FERN picture in its frame
  void OnDrawItem(objects::Message& message);    // the colour swatches
  void OnMeasureItem(objects::Message& message); // the swatches' height
  void Ok(objects::Message& message);

  const objects::ResponseTable& Responses() const override;
  static const objects::ResponseTable responses;

  // The working copy of the settings. No control shows `password`: only
  // the change-password dialog replaces it, and it reaches CONTROL.INI
  // with OK.
  INT16 maxPoints = 0;
  INT16 morphSteps = 0;
  INT16 timerInterval = 0;
  COLORREF drawingColor = 0;
  bool pwProtected = false;
  bool randomMutations = false;
  bool randomColor = false;
  char password[kPasswordBufferSize] = {};

  // The controls of SETUP.
  static constexpr int kPointsField = 101;
  static constexpr int kAboutButton = 103;
  static constexpr int kProtectedBox = 104;
  static constexpr int kSetPasswordButton = 105;
  static constexpr int kHelpButton = 106;
  static constexpr int kColorList = 107;
  static constexpr int kStepsField = 111;
  static constexpr int kMutationsBox = 112;
  static constexpr int kIntervalField = 120;
  static constexpr int kFixedColorButton = 121;
  static constexpr int kRandomColorButton = 122;
  static constexpr int kFernFrame = 123;
};

static_assert(kPasswordBufferSize == password::kStoredFormSize);

// The help file that the Help button opens at its contents.
inline constexpr char kHelpFile[] = "QORSCR.HLP";

}  // namespace qor::config
