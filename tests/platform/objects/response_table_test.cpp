// SPDX-License-Identifier: MIT
// Response tables: the object's own class first, then its bases, then
// HandleDefault. Dispatch needs no Windows window, so these run without one.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/objects/window.h"

namespace qor::objects {
namespace {

// Checks how a message finds its handler along a chain of response tables, using a base and a
// derived class that log each handler they run. A table points to the table of its base class and
// holds message entries and command entries. Dispatch starts at the table that the virtual
// Responses gives and ends in HandleDefault when the chain has no match; the lookup functions are
// also tested alone, without an object.
constexpr UINT kOne = WM_USER + 1;
constexpr UINT kTwo = WM_USER + 2;
constexpr UINT kNone = WM_USER + 3;

class BaseWindow : public Window {
 public:
  BaseWindow() : Window(nullptr, "base") {}
  void One(Message& m) { log += "base-one "; m.result = 11; }
  void Two(Message& m) { log += "base-two "; m.result = 12; }
  void Command7(Message& m) { log += "base-cmd7 "; m.result = 17; }
  // Does not pass the message on to Window::HandleDefault, as there is no real window behind the
  // object; -1 marks that no table answered.
  void HandleDefault(Message& m) override { log += "default "; m.result = -1; }

  const ResponseTable& Responses() const override { return responses; }
  static const ResponseTable responses;
  std::string log;
};

class DerivedWindow : public BaseWindow {
 public:
  // Not an override, as Two is not virtual. It wins over the base's Two only because the derived
  // table is searched first.
  void Two(Message& m) { log += "derived-two "; m.result = 22; }
  void Command8(Message& m) { log += "derived-cmd8 "; m.result = 28; }
  // Without this override, Dispatch would start at BaseWindow::responses and never find Two or
  // Command8 of this class.
  const ResponseTable& Responses() const override { return responses; }
  static const ResponseTable responses;
};

const ResponseEntry kBaseMessages[] = {{kOne, Respond(&BaseWindow::One)},
                                       {kTwo, Respond(&BaseWindow::Two)}};
const ResponseEntry kBaseCommands[] = {{7, Respond(&BaseWindow::Command7)}};
// The table only points at the entry arrays, so they must live as long as it does; std::size keeps
// the counts in step when entries are added.
const ResponseTable BaseWindow::responses = {&Window::responses, kBaseMessages,
                                             std::size(kBaseMessages), kBaseCommands,
                                             std::size(kBaseCommands)};

const ResponseEntry kDerivedMessages[] = {{kTwo, Respond(&DerivedWindow::Two)}};
const ResponseEntry kDerivedCommands[] = {{8, Respond(&DerivedWindow::Command8)}};
const ResponseTable DerivedWindow::responses = {&BaseWindow::responses, kDerivedMessages,
                                                std::size(kDerivedMessages), kDerivedCommands,
                                                std::size(kDerivedCommands)};

TEST(ResponseTable, OwnClassThenBasesThenHandleDefault) {
  struct Case {
    UINT message;
    WPARAM wParam;
    const char* log;
    LRESULT result;
  };
  const Case cases[] = {
      {kOne, 0, "base-one ", 11},            // only the base answers
      {kTwo, 0, "derived-two ", 22},         // the derived entry hides the base's
      {kNone, 0, "default ", -1},            // nobody answers
      {WM_COMMAND, 8, "derived-cmd8 ", 28},  // commands by identifier
      {WM_COMMAND, 7, "base-cmd7 ", 17},
      {WM_COMMAND, 9, "default ", -1},
      // The window base's own responses pass these straight on.
      {WM_LBUTTONDOWN, 0, "default ", -1},
      {WM_ACTIVATE, 1, "default ", -1},
  };
  for (const Case& c : cases) {
    // A new window for each case, so the log starts empty and holds only what this message caused.
    DerivedWindow window;
    Message m;
    m.message = c.message;
    m.wParam = c.wParam;
    window.Dispatch(m);
    EXPECT_EQ(window.log, c.log) << "message " << c.message << " wParam " << c.wParam;
    EXPECT_EQ(m.result, c.result) << "message " << c.message << " wParam " << c.wParam;
  }
}

TEST(ResponseTable, LookupWalksTheChainAsPlainData) {
  EXPECT_EQ(FindMessageResponse(DerivedWindow::responses, kOne), Respond(&BaseWindow::One));
  EXPECT_EQ(FindMessageResponse(DerivedWindow::responses, kTwo), Respond(&DerivedWindow::Two));
  EXPECT_EQ(FindMessageResponse(BaseWindow::responses, kTwo), Respond(&BaseWindow::Two));
  EXPECT_EQ(FindMessageResponse(DerivedWindow::responses, kNone), nullptr);
  EXPECT_EQ(FindCommandResponse(DerivedWindow::responses, 7), Respond(&BaseWindow::Command7));
  // The search goes from a class to its bases, never the other way: command 8 is in the derived
  // table, so a search that starts at the base finds nothing.
  EXPECT_EQ(FindCommandResponse(BaseWindow::responses, 8), nullptr);
}

TEST(MessageRecord, WordsOfLParam) {
  Message m;
  m.lParam = MAKELPARAM(0xFFF6, 0x0007);
  EXPECT_EQ(m.LParamLo(), 0xFFF6);
  EXPECT_EQ(m.LParamHi(), 0x0007);
  // The word accessors give unsigned values: 0xFFF6 is 65526, and as a signed 16-bit number 65526
  // - 65536 = -10. A caller that wants a signed value has to cast.
  EXPECT_EQ(static_cast<int16_t>(m.LParamLo()), -10);
}

}  // namespace
}  // namespace qor::objects
