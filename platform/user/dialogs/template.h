// Dialog templates: what the dialog manager builds a dialog from.
//
// The module's templates are the DIALOG statements of its resource script
// (resources/qorscr.rc, compiled in), read with the syntax of the usual
// resource compiler. Templates can also be built in memory, as MessageBox
// does and as tests do, and handed to CreateDialogIndirectParam.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/wintypes.h"

namespace qor::user {

// One control: class, text, id, style and its place in dialog units.
struct DialogItemTemplate {
  std::string className;  // "button", "static", "edit", ... (compared without case)
  std::string text;       // for an icon, its name or "#number"
  int id = 0;             // signed: -1 is the usual id of labels
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  std::string name;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::string className;  // empty: the dialog class
  std::string menu;
  // The FONT statement; pointSize 0 when the dialog uses the system font.
  int pointSize = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;  // in template order, the tab order
  // Templates the layer builds itself (MessageBox) place everything in
  // pixels: the dialog's client area on the screen, the controls in it.
  bool pixelUnits = false;
};

// Reads every DIALOG (and DIALOGEX) statement of a resource script; other
// statements are passed over. Returns false and says where in *error when
// the script cannot be read; the templates read before the fault are kept.
bool ParseDialogTemplates(std::string_view script, std::vector<DialogTemplate>* out,
                          std::string* error);

// The module's template of `name` (compared without case), or null. The
// script is read once, on first use.
const DialogTemplate* FindModuleDialogTemplate(std::string_view name);
// The same for a template name as CreateDialog and DialogBox take it: a
// text, or MAKEINTRESOURCE(number) for the template of that number.
const DialogTemplate* ModuleDialogTemplateOf(LPCSTR templateName);

// The ordinal an icon control names ("#32515" or "32515"), or 0 when it
// names a resource by its name.
int IconOrdinal(const std::string& text);

}  // namespace qor::user
