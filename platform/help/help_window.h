// SPDX-License-Identifier: MIT
// The help engine's window: a caption with the help file's title, a row of
// buttons (Contents, Back) and the topic view under them. It keeps the way
// back: every jump and Contents remember the topic left and where it was
// scrolled to, Back returns there. Backspace is Back, C and B (alone or
// with Alt) are the buttons.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/help/help_file.h"
#include "platform/help/topic_view.h"
#include "platform/windows.h"

namespace qor::help {

class HelpWindow {
 public:
  // The window's size, frame and caption included; on a screen that shows
  // windows at a larger scale it covers that many screen pixels for each.
  static constexpr int kWidth = 440;
  static constexpr int kHeight = 400;
  static constexpr int kContentsId = 101;
  static constexpr int kBackId = 102;

  HelpWindow(HelpFile file, std::string caption);
  ~HelpWindow();
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  // Creates the window at the right of the screen, showing the contents.
  bool Create();
  HWND Handle() const { return hwnd_; }
  TopicView& View() { return view_; }

  // Shows a topic, remembering the one left; the topic shown already is
  // only scrolled back to its top.
  void Go(int topic);
  void Contents() { Go(0); }
  void Back();
  bool CanGoBack() const { return !history_.empty(); }

  // A command from WinHelp: "contents" shows the contents and brings the
  // window forward, "quit" closes it. False for anything else.
  bool Command(const std::string& command);

  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool Key(WPARAM key, bool character);
  void UpdateButtons();

  HelpFile file_;
  std::string caption_;
  HWND hwnd_ = 0;
  HWND contents_ = 0;
  HWND back_ = 0;
  TopicView view_;
  std::vector<std::pair<int, int>> history_;  // topic and scroll, last on top
};

}  // namespace qor::help
