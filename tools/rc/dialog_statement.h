// SPDX-License-Identifier: MIT
// The DIALOG statement of a resource script, after its "name DIALOG":
// memory options, position and size, the optional statements STYLE,
// CAPTION, FONT, CLASS and MENU, then the controls between BEGIN and END
// (or braces), in the generic CONTROL form or one of the keyword forms
// (LTEXT, PUSHBUTTON, EDITTEXT, ICON, ...).
//
// The template is the 16-bit one, which has no extended styles: EXSTYLE
// and a control's extended style are errors, not silently dropped.
#pragma once

#include "tools/rc/dialog_resource.h"
#include "tools/rc/script_reader.h"

namespace qor::rc {

// Reads the statement into *dialog; false with the reader's error set when
// it cannot.
bool ReadDialogStatement(ScriptReader& reader, DialogResource* dialog);

// PRELOAD, LOADONCALL, FIXED, MOVEABLE, DISCARDABLE, PURE, IMPURE, SHARED
// and NONSHARED after a resource's type: how Windows 3.x held the resource
// in memory. Passed over.
void SkipMemoryOptions(ScriptReader& reader);

}  // namespace qor::rc
