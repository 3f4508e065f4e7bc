// SPDX-License-Identifier: MIT
// Whether what is typed now reaches this program alone. Windows has no
// such question: there a screen saver's keys are its own. On a shared
// display another client may hold the keyboard, and a program that asks
// for a password must not do so until the keys are its own again.
#pragma once

namespace qor::user {

// True unless the host knows another client holds the keyboard that the
// saver's grab should have.
bool KeyboardIsPrivate();

}  // namespace qor::user
