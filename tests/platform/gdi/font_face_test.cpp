// SPDX-License-Identifier: MIT
// The faces behind the Windows font names, their metrics and glyphs.
#include "platform/gdi/font_face.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "platform/host/code_page_1252.h"
#include "platform/gdi/raster_font.h"
#include "platform/gdi/scaled_font.h"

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
  EXPECT_EQ(host::Cp1252ToUnicode('A'), U'A');
  EXPECT_EQ(host::Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(host::Cp1252ToUnicode(0x92), U'\u2019');
  EXPECT_EQ(host::Cp1252ToUnicode(0x81), U'\u0081');
  EXPECT_EQ(host::Cp1252ToUnicode(0xE9), U'\u00E9');
}

}  // namespace
}  // namespace qor::gdi

namespace qor::gdi {
namespace {

void ExpectSameGlyph(const Glyph& raster, const Glyph& scaled) {
  EXPECT_EQ(raster.advance, scaled.advance);
  EXPECT_EQ(raster.left, scaled.left);
  EXPECT_EQ(raster.top, scaled.top);
  EXPECT_EQ(raster.width, scaled.width);
  EXPECT_EQ(raster.rows, scaled.rows);
  EXPECT_EQ(raster.mask, scaled.mask);
}

// The raster fonts are what FreeType draws from the installed face at the
// same sizes, so text on Linux is the same with them as without them.
TEST(RasterFonts, AreTheScaledFaceAtEverySize) {
  ASSERT_EQ(RasterFonts().size(), RasterFontSizes().size());
  for (const RasterFontSize& size : RasterFontSizes()) {
    SCOPED_TRACE(std::string(size.faceName) + " " + std::to_string(size.height) + " " +
                 std::to_string(size.weight));
    const FontRequest request{size.faceName, size.height, 0, size.weight, size.italic};
    const RasterFont* raster = ExactRasterFont(request);
    ASSERT_NE(raster, nullptr);
    std::unique_ptr<ScaledFont> scaled = ScaledFont::Open(request);
    ASSERT_NE(scaled, nullptr);
    const FontMetrics a = RasterFontMetrics(*raster, request);
    const FontMetrics& b = scaled->Metrics();
    EXPECT_EQ(a.faceName, b.faceName);
    EXPECT_EQ(std::tie(a.height, a.ascent, a.descent, a.internalLeading, a.externalLeading,
                       a.aveCharWidth, a.maxCharWidth, a.fixedPitch),
              std::tie(b.height, b.ascent, b.descent, b.internalLeading, b.externalLeading,
                       b.aveCharWidth, b.maxCharWidth, b.fixedPitch));
    for (int ch = 0; ch < 256; ++ch) {
      SCOPED_TRACE(ch);
      ExpectSameGlyph(RasterFontGlyph(*raster, static_cast<uint8_t>(ch)),
                      scaled->Render(static_cast<uint8_t>(ch)));
    }
  }
}

struct NearestCase {
  FontRequest request;
  int height, weight;
  const char* family;
};

// Where no FreeType scales a size, the nearest raster font draws it: the
// family first, then the height in the request's own measure, then the
// weight.
TEST(RasterFonts, NearestKeepsFamilyThenHeightThenWeight) {
  const NearestCase cases[] = {
      {{"MS Sans Serif", -11, 0, 700}, -11, 700, "sans-serif"},
      {{"Helv", -12, 0, 400}, -11, 400, "sans-serif"},
      {{"Helv", -21, 0, 400}, -20, 700, "sans-serif"},
      {{"Helv", 0, 0, 700}, 16, 700, "sans-serif"},
      {{"Courier New", -30, 0, 700}, -11, 400, "monospace"},
      {{"Tms Rmn", -11, 0, 400}, -11, 400, "sans-serif"},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.request.faceName + " " + std::to_string(c.request.height));
    const RasterFont* font = NearestRasterFont(c.request);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, c.height);
    EXPECT_EQ(font->weight, c.weight);
    EXPECT_STREQ(font->family, c.family);
  }
}

}  // namespace
}  // namespace qor::gdi
