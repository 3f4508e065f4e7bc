// SPDX-License-Identifier: MIT
// The module's dialog templates, and the reader of the 16-bit template
// format they are compiled into.
#include "platform/user/dialogs/template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// A template as a 16-bit resource compiler writes it: a menu and a class
// by name, a font, then a combo box (class byte 0x85) at (-1, 2) with
// id 0xFFFF, an icon number for its text and two extra bytes, and a
// control of a class of its own.
const std::vector<uint8_t> kTemplate = {
    0xC0, 0x00, 0xC8, 0x80, 2, 20, 0, 40, 0, 0xCC, 0, 0xA0, 0,  // style, count, place
    'M', 0, 'D', 'l', 'g', 0, 'C', 'a', 'p', 0,                 // menu, class, caption
    8, 0, 'H', 'e', 'l', 'v', 0,                                // font
    0xFF, 0xFF, 2, 0, 30, 0, 80, 0, 0xFF, 0xFF, 0x13, 0x00, 0x21, 0x50, 0x85, 0xFF, 0x03, 0x7F,
    2, 0xAA, 0xBB,
    1, 0, 2, 0, 3, 0, 4, 0, 9, 0, 0, 0, 0, 0x50, 'O', 'w', 'n', 0, 'T', 0, 0,
};

TEST(DialogTemplateReader, ReadsEveryFieldOfATemplate) {
  DialogTemplate t;
  ASSERT_TRUE(ReadDialogTemplate(kTemplate.data(), kTemplate.size(), &t));
  EXPECT_EQ(t.style, 0x80C800C0u);
  EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{20, 40, 204, 160}));
  EXPECT_EQ(t.menu, "M");
  EXPECT_EQ(t.className, "Dlg");
  EXPECT_EQ(t.caption, "Cap");
  EXPECT_EQ(t.pointSize, 8);
  EXPECT_EQ(t.faceName, "Helv");
  ASSERT_EQ(t.items.size(), 2u);
  const DialogItemTemplate& combo = t.items[0];
  EXPECT_EQ(combo.className, "combobox");
  EXPECT_EQ(combo.text, "#32515");
  EXPECT_EQ(combo.id, -1);
  EXPECT_EQ(combo.style, 0x50210013u);
  EXPECT_EQ((std::vector<int>{combo.x, combo.y, combo.cx, combo.cy}), (std::vector<int>{-1, 2, 30, 80}));
  const DialogItemTemplate& own = t.items[1];
  EXPECT_EQ(own.className, "Own");
  EXPECT_EQ(own.text, "T");
  EXPECT_EQ(own.id, 9);
  EXPECT_EQ((std::vector<int>{own.x, own.y, own.cx, own.cy}), (std::vector<int>{1, 2, 3, 4}));
}

TEST(DialogTemplateReader, RefusesATemplateCutShortOrAClassByteWithoutClass) {
  for (size_t size = 0; size < kTemplate.size(); ++size) {
    SCOPED_TRACE(size);
    DialogTemplate t;
    t.caption = "untouched";
    EXPECT_FALSE(ReadDialogTemplate(kTemplate.data(), size, &t));
    EXPECT_EQ(t.caption, "untouched");
  }
  std::vector<uint8_t> unknownClass = kTemplate;
  *std::find(unknownClass.begin(), unknownClass.end(), 0x85) = 0x86;
  DialogTemplate t;
  EXPECT_FALSE(ReadDialogTemplate(unknownClass.data(), unknownClass.size(), &t));
}

}  // namespace
}  // namespace qor::user
