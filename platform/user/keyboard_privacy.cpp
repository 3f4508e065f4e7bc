// SPDX-License-Identifier: MIT
#include "platform/user/keyboard_privacy.h"

#include "platform/host/host.h"

namespace qor::user {

// With no host the answer is true, and CurrentHost is not called at all.
bool KeyboardIsPrivate() { return !qor::host::HasHost() || qor::host::CurrentHost().KeyboardHeld(); }

}  // namespace qor::user
