// The Windows-like layer in one include: basic types, KERNEL, USER and GDI,
// with the profile files, text and dialogs where they are built.
#pragma once

#include "platform/wintypes.h"
#include "platform/kernel/kernel.h"
#include "platform/user/messages.h"
#include "platform/user/user.h"
#include "platform/user/drawing.h"
#include "platform/gdi/gdi.h"

#if __has_include("platform/kernel/profile.h")
#include "platform/kernel/profile.h"
#endif
#if __has_include("platform/gdi/text.h")
#include "platform/gdi/text.h"
#endif
#if __has_include("platform/gdi/bitmap.h")
#include "platform/gdi/bitmap.h"
#endif
#if __has_include("platform/user/dialogs/dialogs.h")
#include "platform/user/dialogs/dialogs.h"
#endif
#if __has_include("platform/user/controls/controls.h")
#include "platform/user/controls/controls.h"
#endif
#if __has_include("platform/user/dialogs/messagebox.h")
#include "platform/user/dialogs/messagebox.h"
#endif
