// SPDX-License-Identifier: MIT
// The dialog manager: dialogs built from templates, modeless
// (CreateDialog) and modal (DialogBox), their keyboard interface
// (IsDialogMessage) and the functions that reach their controls.
//
// A modal dialog disables its owner and runs its own message loop inside
// DialogBox; the other windows of the program still get their messages
// meanwhile, timers included. EndDialog ends the loop with a result.
#pragma once

#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/template.h"
#include "platform/user/user.h"
#include "platform/wintypes.h"

using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// The command ids of the standard buttons (and MessageBox's answers).
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Dialog styles.
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_LOCALEDIT = 0x20;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_NOIDLEMSG = 0x100;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID's high word when there is a default push button.
inline constexpr WORD DC_HASDEFID = 0x534B;

// Creates a modeless dialog from the module's template `templateName`
// (or MAKEINTRESOURCE(n) for template "n"); null when there is no such
// template or the dialog or one of its controls cannot be created. The
// dialog procedure gets the dialog's messages from the first one on:
// WM_SETFONT, the controls' messages during their creation (WM_MEASUREITEM
// of owner-drawn lists among them), then WM_INITDIALOG with `initParam`.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM initParam);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
// Runs a modal dialog and returns the result given to EndDialog; -1 when
// the dialog cannot be created.
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                   LPARAM initParam);
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
// Ends a modal dialog with `result` once the message being handled
// returns. A modeless dialog is only marked: its owner destroys it.
BOOL EndDialog(HWND dialog, int result);

// The dialog's keyboard interface for a message taken from the queue:
// Enter presses the default push button (IDOK when there is none), Escape
// is IDCANCEL, Tab and Shift+Tab move between tab stops, the arrow keys
// within a group, and a control's mnemonic ("&x", alone or with Alt) goes
// to it. Returns TRUE when the message was for the dialog or one of its
// controls; it has then been handled (dispatched when not a dialog key).
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// What a dialog does with messages its procedure leaves (FALSE): WM_CLOSE
// posts IDCANCEL as a click on the Cancel button, WM_CTLCOLOR gives the
// window's colours, WM_NEXTDLGCTL moves the focus (to the control in
// wParam when lParam is TRUE, else to the next tab stop, or the previous
// one when wParam is not 0), and the focus comes back to the control that
// had it when the dialog is activated again. A window class of a dialog's own calls it
// as its window procedure's default.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetDlgItem(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 characters and the terminator; returns the count.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The item's text as a number (-32768..32767 signed, 0..65535 unsigned);
// 0 with *translated FALSE when it is not one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
// The next (or previous) control after `control` that is a visible,
// enabled tab stop, going round; and the same within its group (from a
// WS_GROUP control up to the next), labels left out.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels, in place.
BOOL MapDialogRect(HWND dialog, RECT* rect);
// The system font's dialog base units: width in the low word, height in
// the high word.
LONG GetDialogBaseUnits();

namespace qor::user {

// Dialogs from templates made in memory (MessageBox builds its own; tests
// build small ones), otherwise as CreateDialogParam and DialogBoxParam.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate,
                               HWND parent, DLGPROC proc, LPARAM initParam);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate,
                           HWND parent, DLGPROC proc, LPARAM initParam);

// The dialog manager's window class, registered with the system's classes.
inline constexpr const char* kDialogClassName = "#32770";

// The top-level window that owns a dialog made with `parent`.
HWND DialogOwnerOf(HWND parent);
// The extended style a dialog window gets for its template's styles.
DWORD DialogExStyle(DWORD style, DWORD exStyle);

}  // namespace qor::user
