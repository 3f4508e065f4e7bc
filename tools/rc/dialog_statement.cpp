// SPDX-License-Identifier: MIT
#include "tools/rc/dialog_statement.h"

#include <string_view>

#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/dialogs.h"
#include "platform/user/messages.h"

namespace qor::rc {
namespace {

// Parses a DIALOG statement by recursive descent, taking tokens from a ScriptReader and filling a
// DialogResource as it goes. ReadDialogStatement reads the position, ReadOptions everything up to
// BEGIN, and ReadControl one control at a time until END. Each reading function returns false as
// soon as something does not fit, and its callers pass that straight up, so the target may be
// partly filled after a failure.
constexpr uint32_t kChildVisible = WS_CHILD | WS_VISIBLE;
// A template without STYLE.
constexpr uint32_t kDefaultDialogStyle = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr size_t kMostControls = 255;

// The keyword forms of a control: class and style besides WS_CHILD |
// WS_VISIBLE, as resource compilers give them.
struct ControlForm {
  std::string_view keyword;
  const char* className;
  // Combined with kChildVisible in ReadKeywordControl, so a row leaves those two bits out.
  uint32_t style;
  // When false, the statement starts with the id and the control's text stays empty.
  bool hasText;
};

// ReadControl tries the rows from the top, after the generic CONTROL. A new keyword needs only a
// row here, unless its operands come in another order, as those of ICON do.
constexpr ControlForm kControlForms[] = {
    {"LTEXT", "static", SS_LEFT | WS_GROUP, true},
    {"CTEXT", "static", SS_CENTER | WS_GROUP, true},
    {"RTEXT", "static", SS_RIGHT | WS_GROUP, true},
    {"ICON", "static", SS_ICON, true},
    {"PUSHBUTTON", "button", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "button", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"RADIOBUTTON", "button", BS_RADIOBUTTON | WS_TABSTOP, true},
    {"STATE3", "button", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", "button", BS_AUTO3STATE | WS_TABSTOP, true},
    {"GROUPBOX", "button", BS_GROUPBOX, true},
    {"AUTORADIOBUTTON", "button", BS_AUTORADIOBUTTON | WS_TABSTOP, true},
    {"EDITTEXT", "edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "listbox", LBS_NOTIFY | WS_BORDER, false},
    {"COMBOBOX", "combobox", CBS_SIMPLE | WS_TABSTOP, false},
    {"SCROLLBAR", "scrollbar", SBS_HORZ, false},
};

bool Rect(ScriptReader& r, uint16_t* x, uint16_t* y, uint16_t* cx, uint16_t* cy) {
  return r.Word(x) && r.Comma() && r.Word(y) && r.Comma() && r.Word(cx) && r.Comma() && r.Word(cy);
}

// Called once everything a control may have is read: a further comma can then only introduce an
// extended style, which the template has no field for.
bool NoExtendedStyle(ScriptReader& r) {
  if (r.AtPunct(',')) return r.Fail("a control's extended style is not part of a 16-bit dialog template");
  return true;
}

// The order is text, id, class, style, then the rectangle, as in CONTROL "OK", 1, "button",
// WS_TABSTOP, 10, 20, 40, 14. Here the style is required and comes before the position, while the
// keyword forms have it last and optional.
bool ReadGenericControl(ScriptReader& r, DialogControl* c) {
  if (!r.Text(&c->text) || !r.Comma()) return false;
  if (!r.Word(&c->id) || !r.Comma()) return false;
  // The class may be quoted or a bare word; both end up as the same className.
  if (r.Current().kind != TokenKind::kString && r.Current().kind != TokenKind::kName)
    return r.Expected("control class");
  c->className = r.Current().text;
  r.Advance();
  if (!r.Comma() || !r.Value(&c->style, kChildVisible) || !r.Comma()) return false;
  return Rect(r, &c->x, &c->y, &c->cx, &c->cy) && NoExtendedStyle(r);
}

bool ReadKeywordControl(ScriptReader& r, const ControlForm& form, DialogControl* c) {
  c->className = form.className;
  if (form.hasText) {
    if (!r.Text(&c->text) || !r.Comma()) return false;
  }
  if (!r.Word(&c->id) || !r.Comma()) return false;
  if (form.keyword == "ICON") {
    // ICON text, id, x, y [, cx, cy [, style]]: the size is the icon's.
    if (!r.Word(&c->x) || !r.Comma() || !r.Word(&c->y)) return false;
    // The first comma after y starts the size, so an ICON can give a style only after cx and cy.
    // Without a size both stay 0.
    if (r.AtPunct(',')) {
      r.Advance();
      if (!r.Word(&c->cx) || !r.Comma() || !r.Word(&c->cy)) return false;
    }
  } else if (!Rect(r, &c->x, &c->y, &c->cx, &c->cy)) {
    return false;
  }
  // Set before the optional style is looked for, so that a control without one keeps the form's
  // own. A plain PUSHBUTTON gets 0x50010000: WS_CHILD 0x40000000, WS_VISIBLE 0x10000000 and
  // WS_TABSTOP 0x00010000, with BS_PUSHBUTTON being 0.
  c->style = kChildVisible | form.style;
  if (r.AtPunct(',')) {
    r.Advance();
    if (!r.Value(&c->style, c->style)) return false;
  }
  return NoExtendedStyle(r);
}

bool ReadControl(ScriptReader& r, DialogControl* c) {
  if (r.AtKeyword("CONTROL")) {
    r.Advance();
    return ReadGenericControl(r, c);
  }
  for (const ControlForm& form : kControlForms) {
    if (r.AtKeyword(form.keyword)) {
      r.Advance();
      return ReadKeywordControl(r, form, c);
    }
  }
  // A name here is most likely a misspelt or unsupported keyword, so the message quotes it; other
  // tokens get the general message.
  if (r.Current().kind == TokenKind::kName) return r.Fail("unknown control statement " + r.Current().text);
  return r.Fail("control statement expected");
}

bool ReadFont(ScriptReader& r, DialogResource* d) {
  if (!r.Word(&d->pointSize) || !r.Comma()) return false;
  if (r.Current().kind != TokenKind::kString) return r.Expected("font name");
  d->faceName = r.Current().text;
  r.Advance();
  return true;
}

bool ReadClassName(ScriptReader& r, DialogResource* d) {
  if (r.Current().kind != TokenKind::kString && r.Current().kind != TokenKind::kName)
    return r.Expected("class name");
  d->className = r.Current().text;
  r.Advance();
  return true;
}

// The statements between the dialog's size and its BEGIN.
bool ReadOptions(ScriptReader& r, DialogResource* d, bool* hasCaption, bool* hasFont) {
  // The statements may come in any order, and a repeated CAPTION, FONT or CLASS replaces the
  // earlier one. The loop succeeds only with the reader standing on the opening BEGIN or brace,
  // which it leaves for ReadDialogStatement to step over.
  while (!r.AtOpen()) {
    if (r.AtKeyword("STYLE")) {
      r.Advance();
      if (!r.Value(&d->style)) return false;
    } else if (r.AtKeyword("CAPTION")) {
      r.Advance();
      if (r.Current().kind != TokenKind::kString) return r.Expected("caption text");
      d->caption = r.Current().text;
      *hasCaption = true;
      r.Advance();
    } else if (r.AtKeyword("FONT")) {
      r.Advance();
      if (!ReadFont(r, d)) return false;
      *hasFont = true;
    } else if (r.AtKeyword("CLASS")) {
      r.Advance();
      if (!ReadClassName(r, d)) return false;
    } else if (r.AtKeyword("MENU")) {
      r.Advance();
      if (!r.Text(&d->menu)) return false;
    } else if (r.AtKeyword("LANGUAGE")) {
      // Which language the resource is in: nothing a 16-bit template holds.
      r.Advance();
      uint32_t ignored = 0;
      if (!r.Value(&ignored) || !r.Comma() || !r.Value(&ignored)) return false;
    } else if (r.AtKeyword("VERSION") || r.AtKeyword("CHARACTERISTICS")) {
      r.Advance();
      uint32_t ignored = 0;
      if (!r.Value(&ignored)) return false;
    } else if (r.AtKeyword("EXSTYLE")) {
      return r.Fail("EXSTYLE is not part of a 16-bit dialog template");
    } else if (r.Current().kind == TokenKind::kName) {
      return r.Fail("unknown dialog statement " + r.Current().text);
    } else {
      return r.Expected("dialog statement or BEGIN");
    }
  }
  return true;
}

}  // namespace

void SkipMemoryOptions(ScriptReader& r) {
  while (r.AtKeyword("PRELOAD") || r.AtKeyword("LOADONCALL") || r.AtKeyword("FIXED") ||
         r.AtKeyword("MOVEABLE") || r.AtKeyword("DISCARDABLE") || r.AtKeyword("PURE") ||
         r.AtKeyword("IMPURE") || r.AtKeyword("SHARED") || r.AtKeyword("NONSHARED"))
    r.Advance();
}

bool ReadDialogStatement(ScriptReader& r, DialogResource* d) {
  SkipMemoryOptions(r);
  if (!Rect(r, &d->x, &d->y, &d->cx, &d->cy)) return false;
  // Has to come before ReadOptions: set afterwards, it would overwrite what a STYLE statement
  // gave.
  d->style = kDefaultDialogStyle;
  bool hasCaption = false;
  bool hasFont = false;
  if (!ReadOptions(r, d, &hasCaption, &hasFont)) return false;
  // As resource compilers do: a caption brings its bar, a font the style
  // that says the template has one.
  if (hasCaption) d->style |= WS_CAPTION;
  // DialogTemplateBytes writes the point size and face name only when this bit is set; without it
  // a FONT statement would be read and then lost. Adding it after all options makes the order of
  // STYLE and FONT irrelevant.
  if (hasFont) d->style |= DS_SETFONT;
  r.Advance();
  while (!r.AtClose()) {
    // A script that stops inside the block is reported as a missing END rather than as a bad
    // control.
    if (r.AtEnd()) return r.Expected("END");
    // Checked only after AtClose, so exactly 255 controls pass and the start of a 256th fails.
    if (d->controls.size() == kMostControls)
      return r.Fail("a 16-bit dialog template holds at most 255 controls");
    DialogControl control;
    if (!ReadControl(r, &control)) return false;
    d->controls.push_back(std::move(control));
  }
  r.Advance();
  return true;
}

}  // namespace qor::rc
