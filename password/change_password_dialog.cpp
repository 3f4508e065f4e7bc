// SPDX-License-Identifier: MIT
#include "password/change_password_dialog.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "password/password_digest.h"
#include "password/secure_wipe.h"
#include "platform/host/secret_memory.h"

namespace qor::password {
namespace {

const objects::ResponseEntry kCommands[] = {
    {IDOK, objects::Respond(&ChangePasswordDialog::Ok)},
};

// The text of a field, as the dialog reads it: 63 characters at the most.
void ReadEntry(HWND dialog, int id, char (&entry)[kStoredFormSize]) {
  std::memset(entry, 0, sizeof entry);
  host::KeepOutOfSwap(entry, sizeof entry);
  GetDlgItemText(dialog, id, entry, sizeof entry);
}

}  // namespace

const objects::ResponseTable ChangePasswordDialog::responses = {
    &objects::Dialog::responses, nullptr, 0, kCommands, std::size(kCommands)};

const objects::ResponseTable& ChangePasswordDialog::Responses() const { return responses; }

ChangePasswordDialog::ChangePasswordDialog(objects::WindowObject* parentObject, LPCSTR resourceName,
                                           char (&storedForm)[kStoredFormSize])
    : objects::Dialog(parentObject, resourceName), storedForm_(storedForm) {}

ChangePasswordDialog::ChangePasswordDialog(objects::WindowObject* parentObject, LPCSTR resourceName,
                                           char (&storedForm)[kStoredFormSize], StoreStep store)
    : objects::Dialog(parentObject, resourceName), storedForm_(storedForm), store_(std::move(store)) {}

void ChangePasswordDialog::Ok(objects::Message& message) {
  // The three texts are wiped before anything is shown, whatever the
  // answer; the fields' own texts are wiped by the window manager when the
  // dialog's windows go.
  char old[kStoredFormSize], entered[kStoredFormSize], retyped[kStoredFormSize];
  ReadEntry(hwnd, kOldField, old);
  ScramblePassword(old, old);
  ReadEntry(hwnd, kNewField, entered);
  ReadEntry(hwnd, kRetypeField, retyped);
  // The new entries are compared as typed; the old one by its digest.
  const bool newMatch = std::strcmp(entered, retyped) == 0;
  const bool oldRight = std::strcmp(storedForm_, old) == 0;
  bool stored = true;
  if (newMatch && oldRight) {
    ScramblePassword(entered, entered);
    stored = !store_ || store_(hwnd, entered);
    if (stored) std::memcpy(storedForm_, entered, std::strlen(entered) + 1);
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
  if (!stored) return;  // the store step said why
  objects::Dialog::Ok(message);
}

}  // namespace qor::password
