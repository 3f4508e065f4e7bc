// SPDX-License-Identifier: MIT
// The module's resources as the program carries them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/resource.h"

namespace {

using qor::kernel::FindModuleResource;
using qor::kernel::ResourceBytes;

// Each test fetches a resource by type and name with FindModuleResource and compares its bytes
// with the layout of its format. Word joins two bytes, low byte first, for the 16-bit fields, and
// CountInks tallies the 4-bit pixels of the fern bitmap and icon. Word checks no bounds, so the
// lookup is asserted before the bytes are read.
uint16_t Word(const ResourceBytes& r, size_t at) {
  return static_cast<uint16_t>(r.data[at] | (r.data[at + 1] << 8));
}

TEST(ModuleResources, EmptyCursorIsInvisibleWithItsHotSpot) {
  ResourceBytes cursor{};
  ASSERT_TRUE(FindModuleResource("CURSOR", "EMPTY", &cursor));
  ASSERT_EQ(cursor.size, 326u);  // header, one 32x32 monochrome image
  EXPECT_EQ(Word(cursor, 2), 2);   // a cursor file
  EXPECT_EQ(Word(cursor, 10), 15);  // hot spot x
  EXPECT_EQ(Word(cursor, 12), 14);  // hot spot y
  // Directory 22, info header 40 and two palette entries of 4 bytes put the XOR mask at 70. Two
  // masks of 32 * 32 / 8 = 128 bytes then end at 326, the size asserted above.
  const size_t xorMask = 22 + 40 + 8;
  // An XOR bit of 0 with an AND bit of 1 leaves the screen pixel as it is.
  for (size_t i = 0; i < 128; ++i) {
    ASSERT_EQ(cursor.data[xorMask + i], 0x00) << "XOR byte " << i;
    ASSERT_EQ(cursor.data[xorMask + 128 + i], 0xFF) << "AND byte " << i;
  }
}

TEST(ModuleResources, NamesAndTypesIgnoreCaseAndUnknownOnesAreNotFound) {
  struct Case {
    const char* type;
    const char* name;
    bool found;
    size_t size;
  };
  const Case cases[] = {
      {"cursor", "empty", true, 326},   {"ICON", "Fern", true, 766},
      {"BITMAP", "FERN", true, 3538},   {"BITMAP", "EMPTY", false, 0},
      {"CURSOR", "EMPTY2", false, 0},   {"dialog", "Setup", true, 596},
      {"DIALOG", "EMPTY", false, 0},
  };
  for (const Case& c : cases) {
    // Starts at size 0, the size a failed lookup is expected to show.
    ResourceBytes r{nullptr, 0};
    EXPECT_EQ(FindModuleResource(c.type, c.name, &r), c.found) << c.type << " " << c.name;
    EXPECT_EQ(r.size, c.size) << c.type << " " << c.name;
  }
}

// Palette indices of a 4-bit image: how many pixels are black (0) and white
// (15), and whether any other colour occurs.
struct Inks {
  int black = 0;
  int white = 0;
  int other = 0;
};
Inks CountInks(const uint8_t* pixels, size_t bytes) {
  Inks inks;
  for (size_t i = 0; i < bytes; ++i) {
    // Two pixels a byte, the left one in the high half: 0xF0 counts one white and one black.
    for (int index : {pixels[i] >> 4, pixels[i] & 15}) {
      if (index == 0) ++inks.black;
      else if (index == 15) ++inks.white;
      else ++inks.other;
    }
  }
  return inks;
}

TEST(ModuleResources, FernBitmapIsABlackFernOnWhite) {
  ResourceBytes bmp{};
  ASSERT_TRUE(FindModuleResource("BITMAP", "FERN", &bmp));
  EXPECT_EQ(bmp.data[0], 'B');
  EXPECT_EQ(bmp.data[1], 'M');
  EXPECT_EQ(Word(bmp, 18), 72);
  EXPECT_EQ(Word(bmp, 22), 95);
  EXPECT_EQ(Word(bmp, 28), 4);  // bits a pixel
  // File header, info header and 16 palette entries of 4 bytes: 118. With 95 rows of 36 bytes that
  // makes the 3538 bytes expected above.
  const size_t pixels = 14 + 40 + 64;
  const Inks inks = CountInks(bmp.data + pixels, bmp.size - pixels);  // rows of 36 bytes, no padding
  EXPECT_EQ(inks.black, 1240);
  EXPECT_EQ(inks.white, 72 * 95 - 1240);
  EXPECT_EQ(inks.other, 0);
}

TEST(ModuleResources, FernIconIsOpaque32By32In16Colours) {
  ResourceBytes ico{};
  ASSERT_TRUE(FindModuleResource("ICON", "FERN", &ico));
  EXPECT_EQ(Word(ico, 2), 1);  // an icon file
  EXPECT_EQ(ico.data[6], 32);
  EXPECT_EQ(ico.data[7], 32);
  EXPECT_EQ(ico.data[8], 16);  // colours
  // The 512 bytes of pixels (32 * 32 / 2) start at 126. The 128 bytes of AND mask after them end
  // at 766, and a zero there means opaque.
  const size_t pixels = 22 + 40 + 64;
  const Inks inks = CountInks(ico.data + pixels, 512);
  EXPECT_EQ(inks.black, 245);
  EXPECT_EQ(inks.white, 32 * 32 - 245);
  EXPECT_EQ(inks.other, 0);
  for (size_t i = pixels + 512; i < ico.size; ++i) ASSERT_EQ(ico.data[i], 0) << "AND byte " << i;
}

// The dialogs are compiled templates of the 16-bit format: style, number
// of controls, then position and size.
TEST(ModuleResources, DialogTemplatesAndDefinitionText) {
  struct Dialog {
    const char* name;
    uint8_t controls;
    uint16_t x, y, cx, cy;
  };
  const Dialog dialogs[] = {{"SETUP", 21, 20, 40, 204, 160}, {"ABOUT", 4, 100, 100, 144, 80},
                            {"TYPEPWD", 6, 16, 48, 172, 94}, {"CHPWD", 8, 8, 16, 174, 79},
                            {"CHPWD2", 8, 8, 16, 174, 79}};
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    ResourceBytes t{};
    ASSERT_TRUE(FindModuleResource("DIALOG", d.name, &t));
    // The last Word below reads bytes 11 and 12.
    ASSERT_GT(t.size, 13u);
    EXPECT_EQ(t.data[4], d.controls);
    // The extra parentheses keep the macro from splitting the braced lists at their commas.
    EXPECT_EQ((std::vector<uint16_t>{Word(t, 5), Word(t, 7), Word(t, 9), Word(t, 11)}),
              (std::vector<uint16_t>{d.x, d.y, d.cx, d.cy}));
  }
  const std::string definition(qor::kernel::ModuleDefinition());
  // The newline in the search text ends the value, so a longer one, such as 81920 for 8192, would
  // not match.
  EXPECT_NE(definition.find("NAME         QORSCR4\n"), std::string::npos);
  EXPECT_NE(definition.find("DESCRIPTION  'SCRNSAVE Qor Fractals'\n"), std::string::npos);
  EXPECT_NE(definition.find("HEAPSIZE     8192\n"), std::string::npos);
  EXPECT_NE(definition.find("STACKSIZE    8192\n"), std::string::npos);
}

}  // namespace
