// Reading dialog templates from resource scripts.
#include "platform/user/dialogs/template.h"

#include <gtest/gtest.h>

namespace qor::user {
namespace {

TEST(DialogTemplateScript, ReadsTheModulesDialogs) {
  const DialogTemplate* setup = FindModuleDialogTemplate("setup");
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->name, "SETUP");
  EXPECT_EQ(setup->style, 0x80C800C0u);
  EXPECT_EQ((std::vector<int>{setup->x, setup->y, setup->cx, setup->cy}),
            (std::vector<int>{20, 40, 204, 160}));
  EXPECT_EQ(setup->caption, "Qor Setup");
  EXPECT_EQ(setup->pointSize, 8);
  EXPECT_EQ(setup->faceName, "Helv");
  ASSERT_EQ(setup->items.size(), 21u);
  const DialogItemTemplate& ok = setup->items[9];
  EXPECT_EQ(ok.text, "OK");
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.className, "button");
  EXPECT_EQ(ok.style, 0x50010001u);
  EXPECT_EQ((std::vector<int>{ok.x, ok.y, ok.cx, ok.cy}), (std::vector<int>{159, 8, 40, 14}));
  EXPECT_EQ(setup->items[14].id, -1);

  const DialogTemplate* about = FindModuleDialogTemplate("ABOUT");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->pointSize, 0);  // the system font
  EXPECT_EQ(about->style, 0x80C80080u);

  const DialogTemplate* prompt = FindModuleDialogTemplate("TYPEPWD");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(IconOrdinal(prompt->items[5].text), 32515);
  EXPECT_EQ(FindModuleDialogTemplate("NOSUCH"), nullptr);
}

TEST(DialogTemplateScript, ReadsKeywordFormsNamesAndDefines) {
  const char* script = R"(
#include "windows.h"
#define IDC_NAME 200
/* a comment */
FERN ICON "fern.ico"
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
  std::vector<DialogTemplate> read;
  std::string error;
  ASSERT_TRUE(ParseDialogTemplates(script, &read, &error)) << error;
  ASSERT_EQ(read.size(), 1u);
  const DialogTemplate& d = read[0];
  EXPECT_EQ(d.name, "Hand");
  // CAPTION adds WS_CAPTION, FONT adds DS_SETFONT.
  EXPECT_EQ(d.style, 0x80C000C0u);
  EXPECT_EQ(d.caption, "A \"quoted\" caption");
  EXPECT_EQ(d.faceName, "MS Sans Serif");
  struct Want {
    const char* className;
    const char* text;
    int id;
    DWORD style;
  };
  const Want want[] = {
      {"button", "OK", 1, 0x50010001},      {"button", "Cancel", 2, 0x50000000},
      {"static", "&Name:", -1, 0x50020000}, {"static", "Mid", 3, 0x50020001},
      {"edit", "", 200, 0x50810020},        {"static", "#32513", 5, 0x50000003},
      {"button", "Box", 6, 0x50000007},     {"button", "Check", 7, 0x50010002},
      {"button", "Radio", 8, 0x50010009},   {"STATIC", "Line\ttwo", 9, 0x50020008},
  };
  ASSERT_EQ(d.items.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.items[i].className, want[i].className);
    EXPECT_EQ(d.items[i].text, want[i].text);
    EXPECT_EQ(d.items[i].id, want[i].id);
    EXPECT_EQ(d.items[i].style, want[i].style);
  }
  EXPECT_EQ((std::vector<int>{d.items[5].x, d.items[5].y, d.items[5].cx, d.items[5].cy}),
            (std::vector<int>{80, 20, 0, 0}));
}

TEST(DialogTemplateScript, SaysWhereAScriptIsWrong) {
  std::vector<DialogTemplate> read;
  std::string error;
  EXPECT_FALSE(ParseDialogTemplates("X DIALOG 1, 2, 3, 4\nSTYLE WS_NOSUCH\nBEGIN\nEND\n", &read,
                                    &error));
  EXPECT_EQ(error, "line 2: unknown name WS_NOSUCH");
  EXPECT_FALSE(ParseDialogTemplates("X DIALOG 1, 2, 3, 4\nBEGIN\n  PUSHBUTTON \"a\", 1, 2\n", &read,
                                    &error));
  EXPECT_EQ(error, "line 4: a number expected");
}

}  // namespace
}  // namespace qor::user
