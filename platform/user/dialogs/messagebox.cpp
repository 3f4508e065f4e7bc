// SPDX-License-Identifier: MIT
// MessageBox, laid out in the system font like the dialogs of the era: the
// icon at the top left, the text beside it, the buttons centred in a row
// below, all in the dialog's white with black text.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialogs/base_units.h"
#include "platform/user/dialogs/messagebox.h"
#include "platform/user/drawing.h"
#include "platform/user/monitor_area.h"
#include "platform/user/nonclient.h"
#include "platform/user/text_layout.h"
#include "platform/user/user.h"

namespace qor::user {
namespace {

struct ButtonLabel {
  int id;
  const char* label;
};

std::vector<ButtonLabel> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

int IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND_ID;
    case MB_ICONQUESTION: return IDI_QUESTION_ID;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION_ID;
    case MB_ICONASTERISK: return IDI_ASTERISK_ID;
    default: return 0;
  }
}

int Scale(int v, int base, int div) { return (v * base + div / 2) / div; }

// The box's procedure: a button ends it with its id. Escape and the
// system menu's Close arrive as IDCANCEL: they cancel a box that has
// Cancel, close a box whose only button is OK, and do nothing otherwise.
BOOL MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG: {
      // The focus goes to the default button (wParam's first tab stop is
      // the first button; the default may be another).
      const DWORD defId = static_cast<DWORD>(SendMessage(hwnd, DM_GETDEFID, 0, 0));
      HWND button = HIWORD(defId) == DC_HASDEFID ? GetDlgItem(hwnd, LOWORD(defId)) : 0;
      if (button) SetFocus(button);
      return button ? FALSE : TRUE;
    }
    case WM_COMMAND: {
      const int id = wParam;
      if (id == IDCANCEL && !GetDlgItem(hwnd, IDCANCEL)) {
        HWND ok = GetDlgItem(hwnd, IDOK);
        if (ok && !GetWindow(ok, GW_HWNDNEXT)) EndDialog(hwnd, IDOK);
        return TRUE;
      }
      if (id >= IDOK && id <= IDNO && GetDlgItem(hwnd, id)) EndDialog(hwnd, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

DialogTemplate MessageBoxTemplate(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const HFONT systemFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  gdi::FontFace& face = gdi::FaceOfFont(systemFont);
  const DialogBaseUnits units = BaseUnitsOfFont(systemFont);
  const int marginX = Scale(6, units.x, 4), marginY = Scale(6, units.y, 8);
  const int gap = Scale(4, units.x, 4);
  const int buttonW = Scale(40, units.x, 4), buttonH = Scale(14, units.y, 8);
  const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // The box's own pixels across the screen, when it is scaled.
  const int scale = OrdinaryWindowScale();
  const int ownScreenW = screenW / scale;

  DialogTemplate t;
  t.name = "MessageBox";
  t.pixelUnits = true;
  t.caption = caption ? caption : "Error";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
  if ((type & MB_MODEMASK) == MB_SYSTEMMODAL) t.style |= DS_SYSMODAL;
  // A box that belongs to no window, or to the whole system, stays above
  // every window, the saver's included: it must never open unseen.
  if (!owner || (type & MB_MODEMASK) == MB_SYSTEMMODAL) t.exStyle |= WS_EX_TOPMOST;
  const RECT insets = NonClientInsets(t.style, DialogExStyle(t.style, 0));
  const int frameW = insets.left + insets.right, frameH = insets.top + insets.bottom;

  const int icon = IconOf(type);
  const int iconSize = 32;
  const int textLeft = marginX + (icon ? iconSize + marginX : 0);
  // Lines wrap at seven eighths of the screen's width, less the frame.
  const int maxTextW = std::max(4 * units.x, ownScreenW * 7 / 8 - frameW - textLeft - marginX);
  const std::string message = text ? text : "";
  const auto lines = LayoutText(message.c_str(), -1, DT_WORDBREAK | DT_NOPREFIX, maxTextW,
                                     [&face](uint8_t c) { return face.Advance(c); },
                                     8 * face.Metrics().aveCharWidth);
  int textW = 0;
  for (const auto& line : lines) textW = std::max(textW, line.width);
  const int textH = face.Metrics().height * static_cast<int>(lines.size());
  // A short text stands beside the middle of the icon.
  const int bodyH = std::max(textH, icon ? iconSize : 0);
  const int textTop = marginY + (bodyH - textH) / 2;

  const std::vector<ButtonLabel> buttons = ButtonsOf(type);
  const int count = static_cast<int>(buttons.size());
  const int rowW = count * buttonW + (count - 1) * gap;
  // Wide enough for the caption beside the system menu box, too.
  const int captionW = face.Extent(t.caption.c_str(), static_cast<int>(t.caption.size())) +
                       GetSystemMetrics(SM_CXSIZE) + 2 * marginX;
  const int clientW = std::min(std::max({textLeft + textW + marginX, rowW + 2 * marginX, captionW}),
                               ownScreenW - frameW);
  const int rowY = marginY + bodyH + marginY;
  const int clientH = rowY + buttonH + marginY;

  // Centred on the screen, or over the owner's window, kept on the screen,
  // where a scaled box covers `scale` screen pixels for each of its own.
  RECT over{0, 0, static_cast<int16_t>(screenW), static_cast<int16_t>(screenH)};
  if (owner && IsWindow(owner)) GetWindowRect(DialogOwnerOf(owner), &over);
  const int windowW = scale * (clientW + frameW), windowH = scale * (clientH + frameH);
  int left = over.left + (over.right - over.left - windowW) / 2;
  int top = over.top + (over.bottom - over.top - windowH) / 2;
  // On the owner's monitor: never across a seam.
  const RECT monitor = MonitorAreaOf(over);
  left = std::max<int>(monitor.left, std::min<int>(left, monitor.right - windowW));
  top = std::max<int>(monitor.top, std::min<int>(top, monitor.bottom - windowH));
  t.x = left + scale * insets.left;
  t.y = top + scale * insets.top;
  t.cx = clientW;
  t.cy = clientH;

  if (icon) {
    t.items.push_back({"static", "#" + std::to_string(icon), kMessageBoxIconId,
                       WS_CHILD | WS_VISIBLE | SS_ICON, 0, marginX, marginY, iconSize, iconSize});
  }
  t.items.push_back({"static", message, kMessageBoxTextId,
                     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0, textLeft,
                     textTop, textW + 1, textH});
  const int defaultIndex = std::min(static_cast<int>((type & MB_DEFMASK) >> 8), count - 1);
  int x = (clientW - rowW) / 2;
  for (int i = 0; i < count; ++i) {
    const DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    t.items.push_back({"button", buttons[static_cast<size_t>(i)].label,
                       buttons[static_cast<size_t>(i)].id,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | kind, 0, x,
                       rowY, buttonW, buttonH});
    x += buttonW + gap;
  }
  return t;
}

}  // namespace qor::user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const qor::user::DialogTemplate t = qor::user::MessageBoxTemplate(owner, text, caption, type);
  // The sound of the box's kind, as a box opens.
  MessageBeep(type & MB_ICONMASK);
  const int result = qor::user::DialogBoxIndirectParam(0, t, owner, qor::user::MessageBoxProc, 0);
  return result < 0 ? 0 : result;
}
