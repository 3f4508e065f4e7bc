// SPDX-License-Identifier: MIT
// Creation of dialogs from templates and the dialog class's default
// processing.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/program_run.h"
#include "platform/user/dialogs/state.h"
#include "platform/user/drawing.h"
#include "platform/user/monitor_area.h"
#include "platform/user/nonclient.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

// The state of the dialog being created, taken over by the dialog's first
// message so that the procedure sees everything from WM_NCCREATE on. A
// dialog's state is in its window from then on.
struct Creating {
  DialogState* pending = nullptr;
};

Creating& TheCreating() { return qor::kernel::RunPart<Creating>(); }

DialogState* AttachState(HWND hwnd) {
  if (DialogState* state = WindowPrivate<DialogState>(hwnd)) return state;
  Creating& r = TheCreating();
  if (!r.pending) return nullptr;
  DialogState* state = MakeWindowPrivate<DialogState>(hwnd, *r.pending);
  if (state) r.pending = nullptr;
  return state;
}

// Rounds like MulDiv: a * b / c to the nearest integer.
int MulDivRound(int a, int b, int c) {
  if (c == 0) return 0;
  const long long n = static_cast<long long>(a) * b;
  const long long half = c / 2;
  const long long q = n >= 0 ? (n + half) / c : (n - half) / c;
  return static_cast<int>(std::clamp<long long>(q, -32768, 32767));
}

bool IsPushButton(HWND hwnd) {
  const LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// By the control's own styles: the dialog itself is still hidden when its
// first focus is chosen.
bool HasTabStop(HWND w) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersDirectly(UINT message) {
  return message == WM_CTLCOLOR || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
         message == WM_CHARTOITEM || message == WM_INITDIALOG;
}

void ReleaseState(HWND hwnd) {
  DialogState* state = WindowPrivate<DialogState>(hwnd);
  if (!state) return;
  if (state->ownsFont) DeleteObject(state->font);
  ClearWindowPrivate<DialogState>(hwnd);
}

// How the dialog manager gives a control the focus: a field that gets it
// this way gets it with its whole text selected.
void DialogSetFocus(HWND control) {
  SetFocus(control);
  if (GetFocus() == control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// The control that had the focus when the dialog was last active gets it
// back as it was, its text and selection as the user left them (a field
// that was being typed into when a message box came up is not selected
// afterwards); only the first tab stop, when there is no such control,
// gets the focus the dialog manager's way.
void RestoreFocus(HWND dialog, DialogState& state) {
  HWND saved = state.savedFocus;
  if (saved && IsWindow(saved) && IsChild(dialog, saved) && IsWindowEnabled(saved)) {
    SetFocus(saved);
    return;
  }
  if (HWND first = state.autoFocus ? FirstTabStop(dialog) : 0) DialogSetFocus(first);
}

// The dialog manager's own answers to what the procedure leaves.
LRESULT DialogDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = FindDialogState(hwnd);
  switch (message) {
    case WM_ERASEBKGND: {
      const HDC dc = wParam;
      HBRUSH brush = static_cast<HBRUSH>(
          SendMessage(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_DLG)));
      if (!brush) brush = static_cast<HBRUSH>(COLOR_WINDOW + 1);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_CTLCOLOR:
      SetTextColor(wParam, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(wParam, GetSysColor(COLOR_WINDOW));
      return COLOR_WINDOW + 1;
    case WM_CLOSE: {
      // The system menu's Close is a click on Cancel, unless Cancel is
      // there and disabled.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      return 0;
    }
    case WM_SETFONT:
      if (state) state->font = wParam;
      return 0;
    case WM_GETFONT:
      return state ? state->font : 0;
    case WM_ACTIVATE:
      if (!state) break;
      if (wParam == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) state->savedFocus = focus;
      } else if (HWND focus = GetFocus(); !focus || !IsChild(hwnd, focus)) {
        RestoreFocus(hwnd, *state);
      }
      return 0;
    case WM_SETFOCUS:
      // The dialog itself never keeps the focus; a control takes it.
      if (state) RestoreFocus(hwnd, *state);
      return 0;
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(static_cast<DWORD>(lParam))
                        ? static_cast<HWND>(wParam)
                        : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
      if (target && IsChild(hwnd, target)) DialogSetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      if (state && state->defaultId) return MAKELONG(state->defaultId, DC_HASDEFID);
      return 0;
    case DM_SETDEFID:
      if (state) {
        const WORD old = state->defaultId;
        state->defaultId = wParam;
        if (old != wParam) {
          if (HWND was = GetDlgItem(hwnd, old); was && IsPushButton(was))
            SendMessage(was, BM_SETSTYLE, static_cast<WPARAM>(BS_PUSHBUTTON), TRUE);
          if (HWND now = GetDlgItem(hwnd, wParam); now && IsPushButton(now))
            SendMessage(now, BM_SETSTYLE, static_cast<WPARAM>(BS_DEFPUSHBUTTON), TRUE);
        }
      }
      return TRUE;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

DialogState* FindDialogState(HWND hwnd) { return WindowPrivate<DialogState>(hwnd); }

HWND DialogOfWindow(HWND hwnd) {
  for (HWND w = hwnd; w; w = GetParent(w)) {
    if (FindDialogState(w)) return w;
    if (!(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & WS_CHILD)) break;
  }
  return 0;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    if (HasTabStop(w)) return w;
  return 0;
}

DWORD DialogExStyle(DWORD style, DWORD exStyle) {
  // A modal frame is the thick dialog frame, caption or not.
  return (style & DS_MODALFRAME) ? (exStyle | WS_EX_DLGMODALFRAME) : exStyle;
}

HWND DialogOwnerOf(HWND parent) {
  HWND owner = parent;
  while (owner && (static_cast<DWORD>(GetWindowLong(owner, GWL_STYLE)) & WS_CHILD))
    owner = GetParent(owner);
  return owner;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND parent,
                               DLGPROC proc, LPARAM initParam) {
  RegisterSystemClasses();
  DialogState state;
  state.proc = proc;
  if ((t.style & DS_SETFONT) && t.pointSize > 0) {
    const LOGFONT lf = DialogLogFont(t.pointSize, t.faceName.c_str());
    state.font = CreateFontIndirect(&lf);
    state.ownsFont = state.font != 0;
  }
  if (!state.font) state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  state.units = BaseUnitsOfFont(state.font);
  for (const DialogItemTemplate& item : t.items) {
    if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && strcasecmp(item.className.c_str(), "button") == 0) {
      state.defaultId = static_cast<WORD>(item.id);
      break;
    }
  }

  // The template places the client area, in dialog units, from the owner's
  // client area (from the screen with DS_ABSALIGN or without an owner);
  // the frame and caption go around it.
  const int ux = t.pixelUnits ? 4 : state.units.x, uy = t.pixelUnits ? 8 : state.units.y;
  const int clientX = MulDivRound(t.x, ux, 4);
  const int clientY = MulDivRound(t.y, uy, 8);
  const int clientW = MulDivRound(t.cx, ux, 4);
  const int clientH = MulDivRound(t.cy, uy, 8);
  // A child dialog lives in its parent's client area; any other is a
  // pop-up owned by the parent's top-level window.
  const bool child = (t.style & WS_CHILD) != 0 && parent;
  const HWND owner = child ? parent : DialogOwnerOf(parent);
  POINT origin{0, 0};
  if (parent && !child && !(t.style & DS_ABSALIGN) && !t.pixelUnits) ClientToScreen(parent, &origin);
  const DWORD exStyle = DialogExStyle(t.style, t.exStyle);
  const RECT insets = NonClientInsets(t.style, exStyle);
  int width = clientW + insets.left + insets.right;
  int height = clientH + insets.top + insets.bottom;
  // A pop-up dialog's place is on the screen, where a scaled dialog covers
  // `scale` screen pixels for each of its own: the template's offset from
  // the owner (or the screen's corner) is scaled with it, a pixel
  // template's place is a place on the screen already.
  const int scale = child ? 1 : OrdinaryWindowScale();
  const int offset = t.pixelUnits ? 1 : scale;
  int left = origin.x + offset * clientX - scale * insets.left;
  int top = origin.y + offset * clientY - scale * insets.top;
  // Asked for by another program's window, a dialog of its own stands
  // centred over that window, as a dialog over its owner does.
  const qor::host::PixelRect foreign = qor::host::CurrentHost().ForeignOwner();
  const bool overForeign = !parent && !child && !(t.style & DS_ABSALIGN) && !foreign.Empty();
  if (overForeign) {
    left = (foreign.left + foreign.right - scale * width) / 2;
    top = (foreign.top + foreign.bottom - scale * height) / 2;
  }
  // Kept on one monitor, as far as it fits: its owner's (or the other
  // program's window's), else the primary one, which is the screen.
  if (!child) {
    const RECT screen{0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))};
    const RECT foreignRect{static_cast<int16_t>(foreign.left), static_cast<int16_t>(foreign.top),
                           static_cast<int16_t>(foreign.right),
                           static_cast<int16_t>(foreign.bottom)};
    const RECT monitor = owner && IsWindow(owner) ? MonitorAreaOfWindow(owner)
                         : overForeign            ? MonitorAreaOf(foreignRect)
                                                  : screen;
    left = std::max<int>(monitor.left, std::min<int>(left, monitor.right - scale * width));
    top = std::max<int>(monitor.top, std::min<int>(top, monitor.bottom - scale * height));
  }

  const std::string className = t.className.empty() ? kDialogClassName : t.className;
  Creating& r = TheCreating();
  DialogState* previousPending = r.pending;
  r.pending = &state;
  const HWND hwnd = CreateWindowEx(exStyle, className.c_str(), t.caption.c_str(),
                                   t.style & ~WS_VISIBLE, left, top, width, height, owner, 0,
                                   instance, nullptr);
  if (hwnd) AttachState(hwnd);
  r.pending = previousPending;
  if (!hwnd) {
    if (state.ownsFont) DeleteObject(state.font);
    return 0;
  }
  DialogState* made = FindDialogState(hwnd);
  if (!made) {
    // A class of the program's own that never reached DefDlgProc.
    MakeWindowPrivate<DialogState>(hwnd, state);
  }
  const HFONT font = state.font;
  SendMessage(hwnd, WM_SETFONT, font, 0);

  for (const DialogItemTemplate& item : t.items) {
    RECT rc{static_cast<int16_t>(item.x), static_cast<int16_t>(item.y),
            static_cast<int16_t>(item.x + item.cx), static_cast<int16_t>(item.y + item.cy)};
    if (!t.pixelUnits) MapDialogRect(hwnd, &rc);
    const HWND control = CreateWindowEx(
        item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
        (item.style | WS_CHILD) & ~WS_POPUP, rc.left, rc.top, rc.right - rc.left,
        rc.bottom - rc.top, hwnd, static_cast<HMENU>(static_cast<WORD>(item.id)), instance,
        nullptr);
    if (!control) {
      std::fprintf(stderr, "%s: dialog \"%s\": control %d of class \"%s\" cannot be created\n",
                   qor::kernel::ProgramName(), t.name.c_str(), item.id, item.className.c_str());
      DestroyWindow(hwnd);
      return 0;
    }
    SendMessage(control, WM_SETFONT, font, 0);
  }

  const HWND firstTab = FirstTabStop(hwnd);
  const LRESULT setFocus = SendMessage(hwnd, WM_INITDIALOG, firstTab, initParam);
  if (!IsWindow(hwnd)) return 0;
  if (DialogState* s = FindDialogState(hwnd)) s->autoFocus = setFocus != 0;
  if (setFocus && firstTab && IsWindow(firstTab)) {
    if (DialogState* s = FindDialogState(hwnd)) s->savedFocus = firstTab;
    DialogSetFocus(firstTab);
  }
  if (t.style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

}  // namespace qor::user

using qor::user::DialogState;
using qor::user::FindDialogState;

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = qor::user::AttachState(hwnd);
  const DLGPROC proc = state ? state->proc : nullptr;
  const BOOL answer = proc ? proc(hwnd, message, wParam, lParam) : FALSE;
  if (message == WM_NCDESTROY) {
    // The last message: the state goes whatever the procedure said.
    const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
    qor::user::ReleaseState(hwnd);
    return result;
  }
  if (answer) return qor::user::AnswersDirectly(message) ? static_cast<WORD>(answer) : 0;
  return qor::user::DialogDefault(hwnd, message, wParam, lParam);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM initParam) {
  const qor::user::DialogTemplate* t = qor::user::ModuleDialogTemplateOf(templateName);
  if (!t) return 0;
  return qor::user::CreateDialogIndirectParam(instance, *t, parent, proc, initParam);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, parent, proc, 0);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return FALSE;
  qor::user::DialogBaseUnits units;
  if (DialogState* state = FindDialogState(dialog)) {
    units = state->units;
  } else {
    const LONG base = GetDialogBaseUnits();
    units.x = LOWORD(static_cast<DWORD>(base));
    units.y = HIWORD(static_cast<DWORD>(base));
  }
  auto map = [](int16_t v, int base, int div) {
    return static_cast<int16_t>(qor::user::MulDivRound(v, base, div));
  };
  rect->left = map(rect->left, units.x, 4);
  rect->right = map(rect->right, units.x, 4);
  rect->top = map(rect->top, units.y, 8);
  rect->bottom = map(rect->bottom, units.y, 8);
  return TRUE;
}
