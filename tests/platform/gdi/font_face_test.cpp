// The faces behind the Windows font names, their metrics and glyphs.
#include "platform/gdi/font_face.h"

#include <gtest/gtest.h>

#include "platform/gdi/font_codepage.h"

namespace qor::gdi {
namespace {

struct MetricsCase {
  FontRequest request;
  int height, ascent, descent, baseX;
};

class FaceMetrics : public ::testing::TestWithParam<MetricsCase> {};

// The dialog font (8-point "Helv" or "MS Sans Serif": an 11-pixel em) and
// the bold system font (a 16-pixel cell). The dialogs are laid out in
// units of these, so a change here moves every control.
TEST_P(FaceMetrics, AreStable) {
  const MetricsCase& c = GetParam();
  FontFace& face = FontFace::For(c.request);
  const FontMetrics& m = face.Metrics();
  EXPECT_EQ(m.faceName, "DejaVu Sans");
  EXPECT_EQ(m.height, c.height);
  EXPECT_EQ(m.ascent, c.ascent);
  EXPECT_EQ(m.descent, c.descent);
  const int extent = face.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
  EXPECT_EQ((extent / 26 + 1) / 2, c.baseX);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FaceMetrics,
                         ::testing::Values(MetricsCase{{"Helv", -11, 0, 400}, 13, 10, 3, 7},
                                           MetricsCase{{"MS Sans Serif", -11, 0, 400}, 13, 10, 3, 7},
                                           MetricsCase{{"System", 16, 0, 700}, 16, 13, 3, 10}));

TEST(FaceGlyphs, AreOneBitMasks) {
  FontFace& face = FontFace::For({"Helv", -11, 0, 400});
  const Glyph& a = face.GlyphOf('A');
  EXPECT_EQ(a.advance, 7);
  ASSERT_EQ(a.mask.size(), static_cast<size_t>(a.width * a.rows));
  int on = 0;
  for (uint8_t bit : a.mask) {
    EXPECT_LE(bit, 1);
    on += bit;
  }
  EXPECT_GT(on, 0);
  // The same request gives the same face, glyphs and all.
  EXPECT_EQ(&FontFace::For({"helv", -11, 0, 400}), &face);
}

TEST(Codepage1252, MapsTheWindowsRangeToUnicode) {
  EXPECT_EQ(Cp1252ToUnicode('A'), U'A');
  EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Cp1252ToUnicode(0x92), U'\u2019');
  EXPECT_EQ(Cp1252ToUnicode(0x81), U'\u0081');
  EXPECT_EQ(Cp1252ToUnicode(0xE9), U'\u00E9');
}

}  // namespace
}  // namespace qor::gdi
