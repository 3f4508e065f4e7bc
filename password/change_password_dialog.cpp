#include "password/change_password_dialog.h"

#include <cstring>
#include <iterator>
#include <string>

#include "password/password_digest.h"
#include "password/secure_wipe.h"

namespace qor::password {
namespace {

const objects::ResponseEntry kCommands[] = {
    {IDOK, objects::Respond(&ChangePasswordDialog::Ok)},
};
const objects::ResponseEntry kMessages[] = {
    {WM_DESTROY, objects::Respond(&ChangePasswordDialog::OnDestroy)},
};

// The text of a field, as the dialog reads it: 63 characters at the most.
void ReadEntry(HWND dialog, int id, char (&entry)[kStoredFormSize]) {
  std::memset(entry, 0, sizeof entry);
  GetDlgItemText(dialog, id, entry, sizeof entry);
}

// Overwrites the field's text where it lies, then empties the field.
void WipeField(HWND dialog, int id) {
  const HWND field = GetDlgItem(dialog, id);
  const int length = field ? GetWindowTextLength(field) : 0;
  if (length <= 0) return;
  SetWindowText(field, std::string(static_cast<size_t>(length), '*').c_str());
  SetWindowText(field, "");
}

}  // namespace

const objects::ResponseTable ChangePasswordDialog::responses = {
    &objects::Dialog::responses, kMessages, std::size(kMessages), kCommands, std::size(kCommands)};

const objects::ResponseTable& ChangePasswordDialog::Responses() const { return responses; }

ChangePasswordDialog::ChangePasswordDialog(objects::WindowObject* parentObject, LPCSTR resourceName,
                                           char (&storedForm)[kStoredFormSize])
    : objects::Dialog(parentObject, resourceName), storedForm_(storedForm) {}

void ChangePasswordDialog::Ok(objects::Message& message) {
  char old[kStoredFormSize], entered[kStoredFormSize], retyped[kStoredFormSize];
  ReadEntry(hwnd, kOldField, old);
  ScramblePassword(old, old);
  ReadEntry(hwnd, kNewField, entered);
  ReadEntry(hwnd, kRetypeField, retyped);
  // The new entries are compared as typed; the old one by its digest.
  const bool newMatch = std::strcmp(entered, retyped) == 0;
  const bool oldRight = std::strcmp(storedForm_, old) == 0;
  if (newMatch && oldRight) {
    ScramblePassword(entered, entered);
    std::memcpy(storedForm_, entered, std::strlen(entered) + 1);
  }
  WipeSecret(old, sizeof old);
  WipeSecret(entered, sizeof entered);
  WipeSecret(retyped, sizeof retyped);
  if (!newMatch) {
    MessageBox(hwnd, kNewEntriesDifferText, kChangePasswordCaption, MB_ICONSTOP | MB_OK);
    SetFocus(GetDlgItem(hwnd, kNewField));
    return;
  }
  if (!oldRight) {
    MessageBox(hwnd, kOldPasswordWrongText, kChangePasswordCaption, MB_ICONSTOP | MB_OK);
    SetFocus(GetDlgItem(hwnd, kOldField));
    return;
  }
  objects::Dialog::Ok(message);
}

void ChangePasswordDialog::OnDestroy(objects::Message& message) {
  for (int id : {kOldField, kNewField, kRetypeField}) WipeField(hwnd, id);
  WindowObject::OnDestroyResponse(message);
}

}  // namespace qor::password
