// SPDX-License-Identifier: MIT
// DIALOG statements compiled into 16-bit dialog templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/dialogs/template.h"
#include "tools/rc/resource_script.h"

namespace qor::rc {
namespace {

// Compiles DIALOG scripts held in strings and checks the resulting templates. One test compares
// the raw bytes; another reads the template back with user::ReadDialogTemplate, so that compiler
// and reader are held to the same format; the last tries the limit on controls from both sides.
// NoFiles supplies no file at all, so these scripts must compile without file contents.
std::optional<std::vector<uint8_t>> NoFiles(const std::string&, std::string*) { return std::nullopt; }

// The one resource of `script`, which must compile.
std::vector<uint8_t> OnlyResource(const std::string& script) {
  std::vector<CompiledResource> out;
  const std::optional<ScriptError> error = CompileResourceScript(script, NoFiles, &out);
  // The streamed text is evaluated only when the check fails, that is, when there is an error to
  // dereference.
  EXPECT_FALSE(error) << error->line << ": " << error->message;
  EXPECT_EQ(out.size(), 1u);
  return out.empty() ? std::vector<uint8_t>{} : out[0].bytes;
}

TEST(DialogCompile, WritesTheBytesOfA16BitTemplate) {
  const std::vector<uint8_t> bytes = OnlyResource(R"(T DIALOG 10, 20, 100, -5
STYLE WS_POPUP | DS_MODALFRAME
CAPTION "Hi"
FONT 8, "Helv"
MENU 7
BEGIN
  CONTROL "OK", IDOK, "Button", 0x00010001, 1, 2, 3, 4
  ICON IDI_HAND, -1, 5, 6
  CONTROL "", 300, "MyClass", 0, 7, 8, 9, 10
END
)");
  // Numbers are little-endian: -5 is 0xFB, 0xFF and the id 300 is 0x2C, 0x01. A control's place
  // and size come before its id and style, unlike in the script's CONTROL statement. IDI_HAND is
  // 32513, or 0x7F01, written as 0xFF, 0x01, 0x7F. The three zeros after MyClass end the name,
  // stand for the empty text and close the control.
  const std::vector<uint8_t> want = {
      0xC0, 0x00, 0xC0, 0x80,  // WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME
      3,                       // controls
      10, 0, 20, 0, 100, 0, 0xFB, 0xFF,
      0xFF, 7, 0,              // menu 7
      0,                       // the dialog class
      'H', 'i', 0,
      8, 0, 'H', 'e', 'l', 'v', 0,
      // CONTROL: a predefined class in one byte, WS_CHILD | WS_VISIBLE added
      1, 0, 2, 0, 3, 0, 4, 0, 1, 0, 0x01, 0x00, 0x01, 0x50, 0x80, 'O', 'K', 0, 0,
      // ICON: no size, "static" with SS_ICON, the icon's number as its text
      5, 0, 6, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x50, 0x82, 0xFF, 0x01, 0x7F, 0,
      // A class of its own, by name
      7, 0, 8, 0, 9, 0, 10, 0, 0x2C, 0x01, 0x00, 0x00, 0x00, 0x50,
      'M', 'y', 'C', 'l', 'a', 's', 's', 0, 0, 0,
  };
  EXPECT_EQ(bytes, want);
}

TEST(DialogCompile, KeywordFormsNamesAndDefinesReadBackAsWritten) {
  // The string table ahead of the dialog must yield no resource, or OnlyResource would count two.
  // The #include compiles although NoFiles has nothing to give.
  const char* script = R"(
#include "windows.h"
#define IDC_NAME 200
/* a comment */
STRINGTABLE BEGIN 1, "x" END
Hand DIALOG DISCARDABLE 1, 2, 100, 50
STYLE WS_POPUP | WS_CAPTION | DS_MODALFRAME
CAPTION "A ""quoted"" caption"
FONT 8, "MS Sans Serif"
{
  DEFPUSHBUTTON "OK", IDOK, 10, 30, 40, 14
  PUSHBUTTON "Cancel", IDCANCEL, 55, 30, 40, 14, NOT WS_TABSTOP
  LTEXT "&Name:", -1, 4, 4, 30, 8
  CTEXT "Mid", 3, 4, 14, 30, 8
  EDITTEXT IDC_NAME, 40, 4, 50, 12, ES_PASSWORD
  ICON IDI_HAND, 5, 80, 20
  GROUPBOX "Box", 6, 0, 0, 100, 50
  CHECKBOX "Check", 7, 1, 1, 20, 10
  AUTORADIOBUTTON "Radio", 8, 1, 12, 20, 10
  CONTROL "Line\ttwo", 9, STATIC, SS_GRAYFRAME | WS_GROUP, 1, 2, 3, 4
}
)";
  const std::vector<uint8_t> bytes = OnlyResource(script);
  user::DialogTemplate d;
  ASSERT_TRUE(user::ReadDialogTemplate(bytes.data(), bytes.size(), &d));
  // CAPTION adds WS_CAPTION, FONT adds DS_SETFONT.
  EXPECT_EQ(d.style, 0x80C000C0u);
  EXPECT_EQ(d.caption, "A \"quoted\" caption");
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_EQ(d.faceName, "MS Sans Serif");
  EXPECT_EQ((std::vector<int>{d.x, d.y, d.cx, d.cy}), (std::vector<int>{1, 2, 100, 50}));
  struct Want {
    const char* className;
    const char* text;
    int id;
    DWORD style;
  };
  // All styles include WS_CHILD | WS_VISIBLE, 0x50000000. NOT WS_TABSTOP takes 0x00010000 away
  // from the Cancel button's defaults. LTEXT and CTEXT add WS_GROUP, 0x00020000. The edit field's
  // 0x50810020 is WS_BORDER, WS_TABSTOP and ES_PASSWORD on top of the base. An icon's number reads
  // back as "#" and its decimal digits.
  const Want want[] = {
      {"button", "OK", 1, 0x50010001},      {"button", "Cancel", 2, 0x50000000},
      {"static", "&Name:", -1, 0x50020000}, {"static", "Mid", 3, 0x50020001},
      {"edit", "", 200, 0x50810020},    {"static", "#32513", 5, 0x50000003},
      {"button", "Box", 6, 0x50000007},     {"button", "Check", 7, 0x50010002},
      {"button", "Radio", 8, 0x50010009},   {"static", "Line\ttwo", 9, 0x50020008},
  };
  // Stops the test on a wrong count, since the loop indexes d.items by the length of want.
  ASSERT_EQ(d.items.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.items[i].className, want[i].className);
    EXPECT_EQ(d.items[i].text, want[i].text);
    EXPECT_EQ(d.items[i].id, want[i].id);
    EXPECT_EQ(d.items[i].style, want[i].style);
  }
  // ICON was given only a position, so its size is 0 by 0.
  EXPECT_EQ((std::vector<int>{d.items[5].x, d.items[5].y, d.items[5].cx, d.items[5].cy}),
            (std::vector<int>{80, 20, 0, 0}));
}

TEST(DialogCompile, HoldsAtMost255Controls) {
  // The count of controls is one byte.
  for (const int controls : {255, 256}) {
    SCOPED_TRACE(controls);
    std::string script = "X DIALOG 1, 2, 3, 4\nBEGIN\n";
    for (int i = 0; i < controls; ++i) script += "  LTEXT \"a\", 1, 2, 3, 4, 5\n";
    script += "END\n";
    std::vector<CompiledResource> out;
    const std::optional<ScriptError> error = CompileResourceScript(script, NoFiles, &out);
    if (controls == 255) {
      ASSERT_FALSE(error);
      ASSERT_EQ(out.size(), 1u);
      // Byte 4 is the count, right after the four bytes of the style.
      EXPECT_EQ(out[0].bytes[4], 255);
    } else {
      ASSERT_TRUE(error);
      EXPECT_EQ(error->line, 2 + 256);
      EXPECT_EQ(error->message, "a 16-bit dialog template holds at most 255 controls");
    }
  }
}

}  // namespace
}  // namespace qor::rc
