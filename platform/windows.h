// SPDX-License-Identifier: MIT
// The Windows-like layer in one include, as a program sees it: the basic
// types, KERNEL (with the profile files), GDI (with fonts and text), and
// USER (with its drawing, the controls, the dialog manager and MessageBox).
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/dialogs.h"
#include "platform/user/dialogs/messagebox.h"
#include "platform/user/drawing.h"
#include "platform/user/messages.h"
#include "platform/user/user.h"
#include "platform/wintypes.h"
