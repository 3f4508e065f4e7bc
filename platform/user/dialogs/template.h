// SPDX-License-Identifier: MIT
// Dialog templates: what the dialog manager builds a dialog from.
//
// The module's templates are its DIALOG resources, which the resource
// compiler (tools/rc) makes from the DIALOG statements of
// resources/qorscr.rc when the program is built, in the 16-bit format of
// Windows 3.x. Templates can also be built in memory, as MessageBox does
// and as tests do, and handed to CreateDialogIndirectParam.
#pragma once

#include <cstddef>
#include <cstdint>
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

// In a dialog template resource, the control classes that one byte names,
// from 0x80 on, and the byte before a number where a text may be.
inline constexpr const char* kTemplateControlClasses[] = {"button",  "edit",      "static",
                                                          "listbox", "scrollbar", "combobox"};
inline constexpr uint8_t kFirstTemplateControlClass = 0x80;
inline constexpr uint8_t kTemplateOrdinalMark = 0xFF;

// Reads a dialog template resource of the 16-bit format into *out (all but
// its name): the header, then as many controls as it counts; a number
// where a text may be becomes "#number", a one-byte class its name. False
// when the bytes end before the template does or name a class byte that
// has no class.
bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out);

// The module's template of `name` (compared without case), or null. Each
// template is read once, on first use; its name is the resource's name in
// capitals, as Windows keeps resource names.
const DialogTemplate* FindModuleDialogTemplate(std::string_view name);
// The same for a template name as CreateDialog and DialogBox take it: a
// text, or MAKEINTRESOURCE(number) for the template of that number.
const DialogTemplate* ModuleDialogTemplateOf(LPCSTR templateName);

// The ordinal an icon control names ("#32515" or "32515"), or 0 when it
// names a resource by its name.
int IconOrdinal(const std::string& text);

}  // namespace qor::user
