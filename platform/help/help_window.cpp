// SPDX-License-Identifier: MIT
#include "platform/help/help_window.h"

#include <algorithm>
#include <cctype>

namespace qor::help {
namespace {

// Frames the topic view in a popup window with two buttons and keeps the stack that leads back.
// Create builds the window and its children and ties the view's two callbacks to Go and Key, so it
// has to succeed before a topic can be shown. A followed jump runs from the view through Go, which
// pushes the place being left before the view moves on, and Back pops it again. Proc reaches the
// object through the pointer attached to the window handle, and hands the focus on to the view so
// the keys work there.
constexpr const char* kWindowClass = "QorHelpWindow";
// The button row: buttons of the dialogs' size with a margin around them,
// and a black line under the row.
constexpr int kMargin = 4;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
// 24 + 2 * 4 gives 32: the black line is painted at y 32 and the view starts at 33.
constexpr int kBarHeight = kButtonHeight + 2 * kMargin;
// The window keeps clear of the screen's edges by this much.
constexpr int kScreenGap = 8;

}  // namespace

HelpWindow::HelpWindow(HelpFile file, std::string caption)
    : file_(std::move(file)), caption_(std::move(caption)) {}

HelpWindow::~HelpWindow() {
  // The window may be gone already, closed by the user or by "quit". Detaching the object first
  // sends the WM_DESTROY of this call to DefWindowProc, so no quit message is posted from here.
  if (hwnd_ && IsWindow(hwnd_) && qor::user::GetWindowObject(hwnd_) == this) {
    qor::user::SetWindowObject(hwnd_, nullptr);
    DestroyWindow(hwnd_);
  }
}

bool HelpWindow::Create() {
  WNDCLASS existing;
  // A class name can be registered only once, so a later window reuses the class it finds.
  if (!GetClassInfo(0, kWindowClass, &existing)) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &HelpWindow::Proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClass(&wc)) return false;
  }
  hwnd_ = CreateWindow(kWindowClass, caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                       kWidth, kHeight, 0, 0, 0, nullptr);
  if (!hwnd_) return false;
  // Messages sent while CreateWindow runs find no object yet and get the default handling.
  qor::user::SetWindowObject(hwnd_, this);
  contents_ = CreateWindow("button", "&Contents", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kMargin,
                           kMargin, kButtonWidth, kButtonHeight, hwnd_, kContentsId, 0, nullptr);
  back_ = CreateWindow("button", "&Back", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       2 * kMargin + kButtonWidth, kMargin, kButtonWidth, kButtonHeight, hwnd_,
                       kBackId, 0, nullptr);
  RECT client;
  GetClientRect(hwnd_, &client);
  const RECT viewRect{0, static_cast<int16_t>(kBarHeight + 1), client.right, client.bottom};
  if (!contents_ || !back_ || !view_.Create(hwnd_, viewRect, &file_)) return false;
  view_.onFollow = [this](int topic) { Go(topic); };
  view_.onKey = [this](WPARAM key, bool character) { return Key(key, character); };
  // Shown directly and not through Go, so nothing enters the history and Back starts out disabled.
  view_.Show(0, 0);
  UpdateButtons();

  // At the top right of the screen, as far as it fits.
  RECT r;
  GetWindowRect(hwnd_, &r);
  // A 440 pixel window on a 640 pixel screen lands at 640 - 440 - 8 = 192; where it does not fit,
  // x is 0 and the left edge stays in sight.
  const int x = std::max(0, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left) - kScreenGap);
  SetWindowPos(hwnd_, 0, x, kScreenGap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(view_.Handle());
  return true;
}

void HelpWindow::Go(int topic) {
  // Topic and scroll must be read before Show overwrites them both.
  if (topic != view_.Topic()) history_.emplace_back(view_.Topic(), view_.Scroll());
  view_.Show(topic, 0);
  UpdateButtons();
}

void HelpWindow::Back() {
  if (history_.empty()) return;
  // Copied out of the stack, since pop_back destroys the entry. Show is called directly because Go
  // would push the topic being left.
  const auto [topic, scroll] = history_.back();
  history_.pop_back();
  view_.Show(topic, scroll);
  UpdateButtons();
}

bool HelpWindow::Command(const std::string& command) {
  if (command == "contents") {
    Contents();
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
    SetFocus(view_.Handle());
    return true;
  }
  if (command == "quit") {
    DestroyWindow(hwnd_);
    return true;
  }
  return false;
}

bool HelpWindow::Key(WPARAM key, bool character) {
  if (!character) {
    // `key` is a virtual key code here and a character below. False lets the view pass the key on
    // to the default handling.
    if (key != VK_BACK) return false;
    Back();
    return true;
  }
  switch (std::tolower(key & 0xFF)) {
    case 'c': Contents(); return true;
    case 'b': Back(); return true;
    case '\b': return true;  // Backspace's character: the key went back already
    default: return false;
  }
}

void HelpWindow::UpdateButtons() { EnableWindow(back_, CanGoBack() ? TRUE : FALSE); }

LRESULT HelpWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = static_cast<HelpWindow*>(qor::user::GetWindowObject(hwnd));
  if (!window) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      const RECT line{0, static_cast<int16_t>(kBarHeight), client.right,
                      static_cast<int16_t>(kBarHeight + 1)};
      FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_COMMAND:
      if (wParam == kContentsId) window->Contents();
      if (wParam == kBackId) window->Back();
      // The buttons take the focus as they are clicked; the keys belong
      // to the topic.
      SetFocus(window->view_.Handle());
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window->view_.Handle());
      return 0;
    case WM_SETFOCUS:
      SetFocus(window->view_.Handle());
      return 0;
    case WM_MOUSEWHEEL:
      // From a button or the frame: the wheel scrolls the topic.
      return SendMessage(window->view_.Handle(), message, wParam, lParam);
    case WM_DESTROY:
      // Ends the program's message loop, whether the caption's close or "quit" destroyed the
      // window.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace qor::help
