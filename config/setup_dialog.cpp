// SPDX-License-Identifier: MIT
#include "config/setup_dialog.h"

#include <cerrno>
#include <cstring>
#include <iterator>

#include "config/color_list.h"
#include "config/number_field.h"
#include "platform/objects/application.h"

namespace qor::config {
namespace {

// Runs the setup dialog on a working copy of the settings. AfterCreate loads the copy and fills
// the controls; the two tables tie button commands and window messages to the member functions. Ok
// reads the controls back into the copy and saves a fresh record only if all three numbers were
// accepted. The password takes another path: SetPassword hands its buffer to the change-password
// dialog, and Ok saves what the buffer holds by then.
const objects::ResponseEntry kCommands[] = {
    {SetupDialog::kAboutButton, objects::Respond(&SetupDialog::About)},
    {SetupDialog::kHelpButton, objects::Respond(&SetupDialog::Help)},
    {SetupDialog::kSetPasswordButton, objects::Respond(&SetupDialog::SetPassword)},
    {IDOK, objects::Respond(&SetupDialog::Ok)},
};
const objects::ResponseEntry kMessages[] = {
    {WM_CTLCOLOR, objects::Respond(&SetupDialog::OnCtlColor)},
    {WM_DRAWITEM, objects::Respond(&SetupDialog::OnDrawItem)},
    {WM_MEASUREITEM, objects::Respond(&SetupDialog::OnMeasureItem)},
};

// Without an application object, the handle of the program's own executable serves instead.
HINSTANCE ProgramInstance() {
  const objects::Application* app = objects::GetApplication();
  return app ? app->hInstance : GetModuleHandle(nullptr);
}

}  // namespace

const objects::ResponseTable SetupDialog::responses = {
    &objects::Dialog::responses, kMessages, std::size(kMessages), kCommands, std::size(kCommands)};

const objects::ResponseTable& SetupDialog::Responses() const { return responses; }

SetupDialog::SetupDialog(objects::WindowObject* parentObject, LPCSTR resourceName)
    : objects::Dialog(parentObject, resourceName) {}

void SetupDialog::AfterCreate() {
  objects::Dialog::AfterCreate();
  // The stored values are shown without EffectiveSettings: a hand-written 20000 points appears as
  // 20000, and OK refuses it until it is changed.
  const SaverSettings s = LoadSettings();
  maxPoints = s.maxPoints;
  morphSteps = s.morphSteps;
  timerInterval = s.timerInterval;
  drawingColor = s.drawingColor;
  pwProtected = s.pwProtected;
  randomMutations = s.randomMutations;
  randomColor = s.randomColor;
  std::memcpy(password, s.password, sizeof password);
  // The cast extends the sign and TRUE prints the number as signed, so a stored -1 appears as -1.
  SetDlgItemInt(hwnd, kPointsField, static_cast<UINT>(maxPoints), TRUE);
  FillColorList(hwnd, kColorList, drawingColor);
  // This also clears the other buttons with ids from the first to the second, here 121 to 122, so
  // the two ids must stay adjacent.
  CheckRadioButton(hwnd, kFixedColorButton, kRandomColorButton,
                   randomColor ? kRandomColorButton : kFixedColorButton);
  SetDlgItemInt(hwnd, kStepsField, static_cast<UINT>(morphSteps), TRUE);
  SetDlgItemInt(hwnd, kIntervalField, static_cast<UINT>(timerInterval), TRUE);
  CheckDlgButton(hwnd, kMutationsBox, randomMutations ? 1 : 0);
  CheckDlgButton(hwnd, kProtectedBox, pwProtected ? 1 : 0);
}

void SetupDialog::About(objects::Message&) {
  // A plain dialog: "Big Deal!" is IDOK, Escape and Close IDCANCEL; which
  // one ended it makes no difference.
  objects::GetApplication()->ExecDialog(new objects::Dialog(this, "ABOUT"));
}

void SetupDialog::Help(objects::Message&) { WinHelp(hwnd, kHelpFile, HELP_INDEX, 0); }

void SetupDialog::SetPassword(objects::Message&) {
  // The template is chosen afresh on every press, from the password now.
  const LPCSTR resource = password[0] == '\0' ? "CHPWD2" : "CHPWD";
  objects::GetApplication()->ExecDialog(
      new password::ChangePasswordDialog(this, resource, password));
}

void SetupDialog::OnCtlColor(objects::Message& message) {
  // The dialog manager's colours stand; the frame's paint gets the picture.
  HandleDefault(message);
  // The high word gives the kind of control and the low word its window; other buttons can send
  // CTLCOLOR_BTN too, so both must match.
  if (message.LParamHi() != CTLCOLOR_BTN || message.LParamLo() != GetDlgItem(hwnd, kFernFrame)) {
    return;
  }
  DrawFernPicture(ProgramInstance(), message.wParam);
}

void SetupDialog::OnDrawItem(objects::Message& message) {
  if (const auto* item = qor::user::LParamAs<DRAWITEMSTRUCT>(message.lParam)) DrawColorItem(*item);
  message.result = TRUE;
}

void SetupDialog::OnMeasureItem(objects::Message& message) {
  // Only the colour list asks, while the dialog makes its controls.
  if (auto* item = qor::user::LParamAs<MEASUREITEMSTRUCT>(message.lParam)) {
    item->itemHeight = kSwatchHeight;
  }
  message.result = TRUE;
}

void SetupDialog::Ok(objects::Message& message) {
  // At most one message per press, for the first bad field; a failed press
  // writes nothing, and the next one reads every control again.
  constexpr SettingRange points = RangeOf(&SaverSettings::maxPoints);
  constexpr SettingRange steps = RangeOf(&SaverSettings::morphSteps);
  constexpr SettingRange seconds = RangeOf(&SaverSettings::timerInterval);
  bool ok = true;
  CheckNumberField(hwnd, kPointsField, points.low, points.high, &maxPoints, &ok);
  if (ok) ReadColorSelection(hwnd, kColorList, &drawingColor);
  randomColor = IsDlgButtonChecked(hwnd, kRandomColorButton) != 0;
  if (ok) CheckNumberField(hwnd, kStepsField, steps.low, steps.high, &morphSteps, &ok);
  if (ok) CheckNumberField(hwnd, kIntervalField, seconds.low, seconds.high, &timerInterval, &ok);
  randomMutations = IsDlgButtonChecked(hwnd, kMutationsBox) == 1;
  pwProtected = IsDlgButtonChecked(hwnd, kProtectedBox) == 1;
  if (!ok) return;
  SaverSettings s;
  s.maxPoints = maxPoints;
  s.drawingColor = drawingColor;
  s.randomColor = randomColor;
  s.morphSteps = morphSteps;
  s.timerInterval = timerInterval;
  s.randomMutations = randomMutations;
  s.pwProtected = pwProtected;
  std::memcpy(s.password, password, sizeof s.password);
  // A failed write keeps the dialog open with what the user chose: OK tries
  // again, and a Cancel after it ends the program with the code that says
  // the changes were lost.
  objects::Application* app = objects::GetApplication();
  if (!SaveSettings(s)) {
    const int error = errno;
    ShowWriteFailure(hwnd, error);
    if (app) app->exitCode = kUnsavedExitCode;
    return;
  }
  if (app) app->exitCode = 0;
  objects::Dialog::Ok(message);
}

}  // namespace qor::config
